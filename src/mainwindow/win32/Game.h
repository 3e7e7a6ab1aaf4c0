#pragma once

namespace quorvane {

// The game from its first window to the end of its last: makes the main window, shows it with
// `showCommand` and runs the event loop until no window is left. Returns the exit status.
int RunGame(int showCommand);

}  // namespace quorvane
