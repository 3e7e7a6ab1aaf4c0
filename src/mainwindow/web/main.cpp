// The game on a web page: the main window takes over the elements the page already shows.
#include <emscripten.h>

#include "Form1.h"

namespace {

// clang-format off
// The page's own script (start.js) lets the menu answer from here on.
EM_JS(void, qv_ready, (), {
    document.dispatchEvent(new Event("quorvane-ready"));
});
#ifdef QUORVANE_TEST_VARIANT
// The update tests' second build says which build its module and its loader come from.
EM_JS(void, qv_mark_variant, (int module), {
    document.documentElement.dataset.module = module;
    document.documentElement.dataset.loader = typeof qvLoaderVariant == "undefined" ? 0 : qvLoaderVariant;
});
#endif
// clang-format on

}  // namespace

int main() {
    // Lives as long as the page: main returns, the page's event loop goes on.
    static quorvane::Form1 Form1;
#ifdef QUORVANE_TEST_VARIANT
    qv_mark_variant(QUORVANE_TEST_VARIANT);
#endif
    qv_ready();
    return 0;
}
