#include "CellGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include "CellGridAccessible.h"
#include "GridStep.h"
#include "PictureCell.h"

namespace quorvane {

CellGrid::CellGrid(int columns, QWidget* parent) : QWidget(parent), columns_(columns) {
    // Tab only: a click on a cell must not change what a mouse player sees.
    setFocusPolicy(Qt::TabFocus);
    static const bool installed = [] {
        QAccessible::installFactory(&CellGridAccessible::Create);
        return true;
    }();
    (void)installed;
}

void CellGrid::addCell(PictureCell* cell) {
    cell->setParent(this);
    cell->setFocusPolicy(Qt::NoFocus);
    const int index = static_cast<int>(cells_.size());
    cells_.push_back(cell);
    connect(cell, &PictureCell::focusRequested, this, [this, index] {
        moveTo(index);
        setFocus(Qt::OtherFocusReason);
    });
}

PictureCell* CellGrid::currentCell() const {
    return cells_.empty() ? nullptr : cells_[static_cast<std::size_t>(current_)];
}

void CellGrid::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    QObject* told = this;
    if (hasFocus() && currentCell()) told = currentCell();
    QAccessibleEvent event(told, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

int CellGrid::neighbour(int key) const {
    GridStep step;
    switch (key) {
        case Qt::Key_Left:
            step = GridStep::Left;
            break;
        case Qt::Key_Right:
            step = GridStep::Right;
            break;
        case Qt::Key_Up:
            step = GridStep::Up;
            break;
        case Qt::Key_Down:
            step = GridStep::Down;
            break;
        default:
            return current_;
    }
    return GridNeighbour(current_, static_cast<int>(cells_.size()), columns_, step);
}

bool CellGrid::event(QEvent* event) {
    // The grid may be the window's only stop, so Tab need not move the focus; it still says
    // that the player uses the keyboard.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            const bool handled = QWidget::event(event);
            if (hasFocus()) useKeyboard(true);
            return handled;
        }
    }
    return QWidget::event(event);
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
    if (cells_.empty() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            useKeyboard(true);
            moveTo(neighbour(event->key()));
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            useKeyboard(true);
            // Holding the key down presses once, as with a button.
            if (!event->isAutoRepeat()) currentCell()->press();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void CellGrid::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardUsed_ = true;
    // A mouse press anywhere in the program while the grid has the focus ends keyboard use.
    qApp->installEventFilter(this);
    showFocus();
    QWidget::focusInEvent(event);
    // The toolkit tells of the grid's own focus after this handler; the cell's comes after it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus()) announceFocus();
        },
        Qt::QueuedConnection);
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
    qApp->removeEventFilter(this);
    showFocus();
    QWidget::focusOutEvent(event);
}

bool CellGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) useKeyboard(false);
    return QWidget::eventFilter(watched, event);
}

void CellGrid::moveTo(int index) {
    if (index == current_) return;
    current_ = index;
    showFocus();
    if (hasFocus()) announceFocus();
}

void CellGrid::useKeyboard(bool used) {
    if (used == keyboardUsed_) return;
    keyboardUsed_ = used;
    showFocus();
}

void CellGrid::showFocus() {
    const bool focused = hasFocus();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool current = focused && static_cast<int>(i) == current_;
        cells_[i]->setKeyboardFocus(current);
        cells_[i]->setFocusFrame(current && keyboardUsed_);
    }
}

void CellGrid::announceFocus() {
    if (!currentCell()) return;
    QAccessibleEvent event(currentCell(), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace quorvane
