/*
 * Pushes a board's state to a window's controls: the nine cells first, then the board status, then
 * the timer. Names, status and timer state are compared with what was last sent, and only
 * differences go out. That memory belongs to one set of controls, so a new window needs its own
 * applier.
 */
#include "BoardApplier.h"

#include <utility>

namespace quorvane {

void BoardApplier::Apply(const Board& board, Form1Controls& controls) {
    for (int k = 1; k <= Board::kCells; ++k) {
        const CellFace face = board.face(k);
        controls.SetCellPicture(k, face.picture());
        std::string name = CellName(k, face);
        std::string& shown = names_[static_cast<std::size_t>(k - 1)];
        // Stored names start empty, so the first call sets all nine. Clicking a safe cell again
        // yields the same name and announces nothing.
        if (name != shown) {
            shown = std::move(name);
            controls.SetCellName(k, shown);
            if (face.kind() == CellFace::Kind::Safe || face.kind() == CellFace::Kind::Dead)
                controls.Announce(shown);
        }
        controls.SetCellEnabled(k, board.cellsEnabled());
    }
    // A new game after a game over sends the empty status, which clears the old one without an
    // announcement.
    if (std::string status = BoardStatus(board); status != status_) {
        status_ = std::move(status);
        controls.SetBoardStatus(status_);
        if (!status_.empty()) controls.Announce(status_);
    }
    // The empty optional equals neither true nor false, so the first call sends the timer state
    // even when it is off.
    if (timer1Enabled_ != board.timerArmed()) {
        timer1Enabled_ = board.timerArmed();
        controls.SetTimer1Enabled(board.timerArmed());
    }
}

std::string BoardApplier::CellName(int k, CellFace face) {
    const char* shows = "";
    switch (face.kind()) {
        case CellFace::Kind::TitleTile:
            shows = "タイトル";
            break;
        case CellFace::Kind::Hidden:
            shows = "？";
            break;
        case CellFace::Kind::Safe:
            shows = "ＯＫ";
            break;
        case CellFace::Kind::Dead:
            shows = "ドクロ";
            break;
        case CellFace::Kind::OutTile:
            shows = "ＯＵＴ！";
            break;
    }
    // Fullwidth digits one to nine are U+FF11..U+FF19: EF BC 91..99 in UTF-8.
    const char digit[] = {'\xEF', '\xBC', static_cast<char>(0x90 + k), '\0'};
    return std::string("マス") + digit + "：" + shows;
}

std::string BoardApplier::BoardStatus(const Board& board) {
    // Out tiles always fill all nine cells together.
    return board.face(1).kind() == CellFace::Kind::OutTile ? "ゲームオーバー：ＯＵＴ！" : "";
}

}  // namespace quorvane
