#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "GridCursor.h"

namespace quorvane {

class PictureCell;

// Picture cells in rows, as one stop in the window's focus chain. The grid keeps the keyboard
// focus itself, so that it can rest on a disabled cell; a GridCursor says where it rests and
// when the focus frame shows. The arrow keys move it from cell to cell and stop at the edges,
// Space and Enter press the cell it rests on.
class CellGrid : public QWidget {
    Q_OBJECT

public:
    // With a cursor of its own.
    explicit CellGrid(int columns, QWidget* parent = nullptr);
    // With the window's cursor, which must outlive the grid.
    explicit CellGrid(GridCursor& cursor, QWidget* parent = nullptr);

    // Appends a cell in reading order and makes it a child of the grid.
    void addCell(PictureCell* cell);
    // The cell the keyboard focus rests on while the grid has it; the first one at start.
    PictureCell* currentCell() const;
    bool usesKeyboard() const { return cursor_->keyboardUsed(); }

    // What assistive technology reads as the whole grid's description. The cells do not carry
    // it: a screen reader would say it again with every move.
    void setStatus(const QString& status);
    const QString& status() const { return status_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void init();
    // Moves to the cell at `index` without keyboard use.
    void moveTo(int index);
    // Marks the current cell and shows or hides its frame.
    void showFocus();
    // Tells assistive technology that the focus is on the current cell.
    void announceFocus();

    std::unique_ptr<GridCursor> ownCursor_;
    GridCursor* cursor_;
    std::vector<PictureCell*> cells_;
    // The cell last marked, so that a move is told to assistive technology once.
    int shown_ = 0;
    QString status_;
};

}  // namespace quorvane
