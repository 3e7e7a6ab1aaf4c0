#include "OkMessageBox.h"

#include <emscripten.h>

#include "ToolkitTexts.h"

namespace quorvane {

// clang-format off
EM_JS(void, qv_show_message, (const char* text, const char* title, const char* ok), {
    const box = document.createElement("dialog");
    box.className = "window messagebox";
    box.setAttribute("aria-labelledby", "messagebox-caption");
    box.setAttribute("aria-describedby", "messagebox-text");
    box.innerHTML = '<div class="titlebar"><span id="messagebox-caption"></span></div>' +
        '<div class="client"><p id="messagebox-text"></p><button id="messagebox-ok"></button></div>';
    box.querySelector("#messagebox-caption").textContent = UTF8ToString(title);
    box.querySelector("#messagebox-text").textContent = UTF8ToString(text);
    box.querySelector("#messagebox-ok").textContent = UTF8ToString(ok);
    // Escape cancels the box, which closes it as OK does.
    box.addEventListener("close", () => box.remove());
    box.querySelector("#messagebox-ok").addEventListener("click", () => box.close());
    document.body.appendChild(box);
    box.showModal();
    box.querySelector("#messagebox-ok").focus();
});
// clang-format on

void OkMessageBox::Show(const std::string& text, const std::string& title) {
    qv_show_message(text.c_str(), title.c_str(), texts::kOkButton);
}

}  // namespace quorvane
