#pragma once
// The host in a web page: the methods that the page does differently from the
// desktop, registered over the desktop's (ads, store pages and game services
// stay as on the desktop). The page (web/index.html) asks "Exit the game?"
// in a dialog of its own over the game, and offers a shared photo as a
// download of the latest "Image_Save.png" under a time-stamped name. Each
// writes a "web_host" trace record {method, effect, ...}.

#include "app/host_bridge/desktop_host.h"

#include <string>

namespace host {

void register_web_methods(DesktopHost& host, const std::string& classPath);

}  // namespace host
