/*
 * Game events change the Board and then call Apply, which carries the result to the front end;
 * About window requests go to the front end directly.
 */
#include "Form1Logic.h"

#include <utility>

#include "Form1Definition.h"

namespace quorvane {

Form1Logic::Form1Logic(Form1Frontend& frontend, std::unique_ptr<UniformSource> source)
    : frontend_(frontend),
      Board_(std::move(source)),
      cursor_(Form1Definition::kColumns, Board::kCells) {}

void Form1Logic::Form_Load() {
    Board_.ShowTitle();
    Apply();
}

void Form1Logic::hajime_Click() {
    Board_.StartGame();
    Apply();
}

void Form1Logic::var_Click() {
    if (!frontend_.AboutOpen()) {
        frontend_.OpenAbout();
        return;
    }
    // Showing and raising a window leaves it minimized on some desktops.
    if (frontend_.AboutMinimized()) frontend_.RestoreAbout();
    frontend_.BringAboutForward();
}

void Form1Logic::Image_Click(int k) {
    // RevealCell does not check this itself and would still turn another cell safe after the fatal
    // one.
    if (!Board_.cellsEnabled()) return;
    Board_.RevealCell(k);
    Apply();
}

void Form1Logic::Timer1_Timer() {
    // TimerTick leaves the board armed, so repeated ticks pass and show the same out tiles again.
    if (!Board_.timerArmed()) return;
    Board_.TimerTick();
    Apply();
}

void Form1Logic::Form_Unload() {
    if (frontend_.AboutOpen()) frontend_.LeaveAboutAlone();
}

void Form1Logic::Apply() { applier_.Apply(Board_, frontend_); }

}  // namespace quorvane
