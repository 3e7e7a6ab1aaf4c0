/*
 * Converts both strings to UTF-16 and blocks in MessageBoxW; one that is not valid UTF-8 is shown
 * as empty.
 */
#include "OkMessageBox.h"

#include "WideText.h"

namespace quorvane {

void OkMessageBox::Show(HWND owner, const std::string& text, const std::string& title) {
    const std::wstring wideText = WideText::FromUtf8(text).value_or(std::wstring());
    const std::wstring wideTitle = WideText::FromUtf8(title).value_or(std::wstring());
    MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), MB_OK);
}

}  // namespace quorvane
