#include "CellGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include "CellGridAccessible.h"
#include "KeyEvent.h"
#include "PictureCell.h"

namespace quorvane {

// The owned cursor is declared before the pointer to it, so it is already built when its address
// is taken here; keep that order in the class.
CellGrid::CellGrid(int columns, QWidget* parent)
    : QWidget(parent),
      ownCursor_(std::make_unique<GridCursor>(columns)),
      cursor_(ownCursor_.get()) {
    init();
}

CellGrid::CellGrid(GridCursor& cursor, QWidget* parent) : QWidget(parent), cursor_(&cursor) {
    init();
}

void CellGrid::init() {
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
    // The slot below keeps this index for good, which holds because cells are only appended, not
    // removed or reordered.
    const int index = static_cast<int>(cells_.size());
    cells_.push_back(cell);
    cursor_->SetCount(static_cast<int>(cells_.size()));
    connect(cell, &PictureCell::focusRequested, this, [this, index] {
        // Move first: if the grid gains the focus next, focusInEvent then marks and announces the
        // requested cell rather than the old one.
        moveTo(index);
        setFocus(Qt::OtherFocusReason);
    });
}

PictureCell* CellGrid::currentCell() const {
    // Relies on the cursor's position staying below the count that addCell passes to it.
    return cells_.empty() ? nullptr : cells_[static_cast<std::size_t>(cursor_->current())];
}

void CellGrid::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

bool CellGrid::event(QEvent* event) {
    // The grid may be the window's only stop, so Tab need not move the focus; it still says
    // that the player uses the keyboard.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // The base class goes first because it may move the focus away; focusOutEvent has then
            // already run when the cursor hears of the Tab.
            const bool handled = QWidget::event(event);
            cursor_->TabInPlace();
            showFocus();
            return handled;
        }
    }
    return QWidget::event(event);
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
    const std::optional<GridKey> key = GridKeyFor(KeyDownOf(*event));
    if (cells_.empty() || !key) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool press = cursor_->Key(*key, event->isAutoRepeat());
    showFocus();
    if (press) currentCell()->press();
}

void CellGrid::focusInEvent(QFocusEvent* event) {
    cursor_->FocusIn(event->reason() == Qt::TabFocusReason ||
                     event->reason() == Qt::BacktabFocusReason);
    // A mouse press anywhere in the program while the grid has the focus ends keyboard use.
    qApp->installEventFilter(this);
    showFocus();
    QWidget::focusInEvent(event);
    // The toolkit tells of the grid's own focus after this handler; the cell's comes after it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The focus may have left again before this queued call runs.
            if (hasFocus()) announceFocus();
        },
        Qt::QueuedConnection);
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
    qApp->removeEventFilter(this);
    cursor_->FocusOut();
    showFocus();
    QWidget::focusOutEvent(event);
}

bool CellGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        cursor_->MousePressed();
        showFocus();
    }
    // The press is only noted, not consumed, so it still reaches its target.
    return QWidget::eventFilter(watched, event);
}

void CellGrid::moveTo(int index) {
    cursor_->MoveTo(index);
    showFocus();
}

void CellGrid::showFocus() {
    const int current = cursor_->current();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const bool here = cursor_->focused() && static_cast<int>(i) == current;
        cells_[i]->setKeyboardFocus(here);
        cells_[i]->setFocusFrame(here && cursor_->keyboardUsed());
    }
    // Going from cell 0 to 1 announces once; further calls at 1 stop here. A first focus on cell 0
    // also stops here and is announced by the queued call in focusInEvent.
    if (current == shown_) return;
    shown_ = current;
    if (hasFocus()) announceFocus();
}

void CellGrid::announceFocus() {
    if (!currentCell()) return;
    QAccessibleEvent event(currentCell(), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace quorvane
