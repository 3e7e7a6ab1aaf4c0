#pragma once

namespace quorvane::texts {

// What the toolkits' own parts of a window say (UTF-8), beside the windows' definitions.

// The program's name where a box has no window to name: the failure box, the About window's
// message boxes.
inline constexpr const char* kProgramTitle = "Project1";
// The failure box's first line; what went wrong follows after a blank line.
inline constexpr const char* kFailureText =
    "予期しないエラーが起きたため、プログラムを終了します。";
// The page's close box: what it shows and its name for assistive technology.
inline constexpr const char* kCloseBoxGlyph = "×";
inline constexpr const char* kCloseBoxName = "閉じる";
// The page's message box's only button.
inline constexpr const char* kOkButton = "OK";
// A cell's default action, as Japanese Windows names a push button's.
inline constexpr const char* kPressAction = "押す";

}  // namespace quorvane::texts
