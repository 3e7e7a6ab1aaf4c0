// The game on a web page: the main window takes over the elements the page already shows.
#include <emscripten.h>

#include "Form1.h"

namespace {

// clang-format off
// After the first visit the site's few files come from the service worker's cache, so the
// game plays offline.
EM_JS(void, qv_register_service_worker, (), {
    if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
});
// clang-format on

}  // namespace

int main() {
    // Lives as long as the page: main returns, the page's event loop goes on.
    static quorvane::Form1 Form1;
    qv_register_service_worker();
    return 0;
}
