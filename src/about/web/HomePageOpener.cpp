/*
 * Passes the address unchanged to the DOM layer's new-tab call.
 */
#include "HomePageOpener.h"

#include "Dom.h"

namespace quorvane {

void HomePageOpener::Open(const std::string& address) { dom::OpenNewTab(address); }

}  // namespace quorvane
