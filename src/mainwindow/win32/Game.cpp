#include "Game.h"

#include <windows.h>

#include <memory>

#include "EventLoop.h"
#include "Form1.h"
#include "PictureSet.h"

namespace quorvane {

int RunGame(int showCommand) {
    // The title's tiles first: at 96 and 192 dpi GDI makes them at once, at other densities a
    // worker decodes them while the window is being made. The window will most likely be on
    // the system's density, and if not, it makes its own.
    auto pictures = std::make_unique<PictureSet>(static_cast<int>(GetDpiForSystem()));
    pictures->DecodeAhead(PictureSet::DecodedWith(TitleTilePicture(1)));
    EventLoop loop;
    Form1 form(loop, nullptr, std::move(pictures));
    if (!form.IsOpen()) return 1;
    form.Show(showCommand);
    return loop.Run();
}

}  // namespace quorvane
