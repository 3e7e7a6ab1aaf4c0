#include <windows.h>

#include <cstdlib>
#include <memory>

#include "EventLoop.windows.h"
#include "Form1.windows.h"
#include "PictureBitmaps.windows.h"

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
    // The title's tiles first: at 96 and 192 dpi GDI makes them at once, at other densities a
    // worker decodes them while the window is being made. The window will most likely be on
    // the system's density, and if not, it makes its own.
    auto pictures = std::make_unique<quorvane::PictureBitmaps>(static_cast<int>(GetDpiForSystem()));
    pictures->DecodeAhead(quorvane::PictureBitmaps::DecodedWith(quorvane::TitleTilePicture(1)));
    quorvane::EventLoop loop;
    quorvane::Form1 form(loop, nullptr, std::move(pictures));
    if (!form.IsOpen()) return 1;
    form.Show(showCommand);
    return loop.Run();
}
