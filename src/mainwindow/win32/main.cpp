#include <windows.h>

#include <cstdlib>

#include "Game.h"

namespace {

// A crash ends the program with the exception's code, as Windows' own handler would, and
// never sits waiting on a dialog.
LONG WINAPI EndOnCrash(EXCEPTION_POINTERS* info) {
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

// Replaces libstdc++'s handler for an uncaught exception, which prints the exception's
// demangled type to a console this program does not have: without it the demangler stays out
// of the exe (44 KB). The end is the same, abort().
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(EndOnCrash);
    // Held until the process has ended, for an installer that waits on it before it replaces
    // the exe (today's finds the game by its exe instead); the system closes the handle.
    CreateMutexW(nullptr, FALSE, L"Local\\QuorvaneRunning");
    // No COM apartment here: the home-page button joins one when it is first pressed.
    return quorvane::RunGame(showCommand);
}
