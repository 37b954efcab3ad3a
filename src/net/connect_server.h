#pragma once

#include <chrono>
#include <string>

#include "core/app_config.h"
#include "core/local_data.h"
#include "core/text_list.h"
#include "net/server_connections.h"
#include "net/session_view.h"

namespace vorlix::net {

class ConnectView : public SessionView {
public:
    // The panel "Connecting to Vorlix Server..." that covers the profile window meanwhile.
    virtual void hide_connecting_panel() = 0;
};

// Shown when the server base directory cannot be entered; the language table is not loaded yet
// at that point of the start-up, so the text is built in.
inline constexpr std::string_view k_default_connect_error_text =
    "Cannot connect to the Vorlix server. Please check your internet connection and try again "
    "later.";

struct ConnectRequest {
    // settings_server.txt as cached by the previous run (empty on a first run): line 94 is the
    // cached server address.
    const TextList& cached_server_settings;
    const AppConfig::Server& server;
    const LocalData& data;
    std::string base_dir;
    std::string connect_error_text{k_default_connect_error_text};
    std::chrono::milliseconds retry_delay{2000};
};

// Connects the main connection with the cached-address, main, retry, backup-name and
// backup-server fallbacks, enters the server base directory and downloads the master files, the
// sound effects and the skin catalog into the local data folder. The fallbacks' changes of host,
// port, account and time-outs stay on the main, second and chat connections for the run.
// Returns false when the start-up must end (the view has been told and the start screen closed).
bool connect_server(ServerConnections& connections, const ConnectRequest& request,
                    ConnectView& view);

}  // namespace vorlix::net
