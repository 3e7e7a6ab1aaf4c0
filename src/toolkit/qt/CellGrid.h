#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace quorvane {

class PictureCell;

// Picture cells in rows, as one stop in the window's focus chain. The grid keeps the keyboard
// focus itself, so that it can rest on a disabled cell: the arrow keys move it from cell to
// cell and stop at the edges, Space and Enter press the cell it rests on. The focus frame shows
// after Tab or one of those keys and hides at the next mouse press.
class CellGrid : public QWidget {
    Q_OBJECT

public:
    explicit CellGrid(int columns, QWidget* parent = nullptr);

    // Appends a cell in reading order and makes it a child of the grid.
    void addCell(PictureCell* cell);
    // The cell the keyboard focus rests on while the grid has it; the first one at start.
    PictureCell* currentCell() const;
    bool usesKeyboard() const { return keyboardUsed_; }

    // What assistive technology hears about the whole grid; every cell carries it as its
    // description. A change is told once, on the focused cell if there is one.
    void setStatus(const QString& status);
    const QString& status() const { return status_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Index of the cell an arrow key leads to from the current one; the current one at an edge.
    int neighbour(int key) const;
    void moveTo(int index);
    void useKeyboard(bool used);
    // Marks the current cell and shows or hides its frame.
    void showFocus();
    // Tells assistive technology that the focus is on the current cell.
    void announceFocus();

    int columns_;
    std::vector<PictureCell*> cells_;
    int current_ = 0;
    bool keyboardUsed_ = false;
    QString status_;
};

}  // namespace quorvane
