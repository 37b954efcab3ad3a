#include "net/connect_server.h"

#include <array>
#include <chrono>
#include <thread>

#include "core/date_time.h"
#include "core/file_ops.h"
#include "platform/error.h"

namespace vorlix::net {
namespace {

using std::chrono::milliseconds;

constexpr size_t k_cached_address_line = 94;

constexpr std::array k_master_files = {
    local_files::k_language_table,
    local_files::k_server_settings,
    local_files::k_mod_catalog,
    local_files::k_option_catalog,
};

constexpr std::array k_sound_files = {
    local_files::k_sound_click,          local_files::k_sound_type,
    local_files::k_sound_checklist,      local_files::k_sound_error,
    local_files::k_sound_game_start,     local_files::k_sound_install_mods,
    local_files::k_sound_switch_profile, local_files::k_sound_upgrade_complete,
};

void set_read_timeouts(ServerConnections& connections, milliseconds timeout) {
    connections.change_followers(
        [timeout](FtpSettings& settings) { settings.read_timeout = timeout; });
}

void set_host(ServerConnections& connections, const std::string& host) {
    connections.change_followers([&host](FtpSettings& settings) { settings.host = host; });
}

bool try_connect(FtpConnection& connection, std::string& message) {
    try {
        connection.connect();
        return true;
    } catch (const Error& error) {
        message = error.what();
        return false;
    }
}

void connect_with_fallbacks(ServerConnections& connections, const ConnectRequest& request,
                            ConnectView& view) {
    FtpConnection& main = connections.main;
    std::string message;

    const std::string cached_address = request.cached_server_settings.size() > k_cached_address_line
                                           ? request.cached_server_settings[k_cached_address_line]
                                           : std::string();
    if (!cached_address.empty()) {
        set_host(connections, cached_address);
        set_read_timeouts(connections, milliseconds(5000));
        if (!try_connect(main, message)) {
            view.show_log();
            view.log("ERROR: CONNECTING with Cached IP: " + message +
                     "  Try again with Main DNS...");
            set_host(connections, request.server.host);
            set_read_timeouts(connections, milliseconds(6000));
        }
    } else {
        set_host(connections, request.server.host);
    }

    if (main.connected() && main.settings().host == request.server.host) {
        view.log("INFO: Connection OK over Main DNS");
    }

    if (!main.connected() && !try_connect(main, message)) {
        view.log("ERROR: Connecting: " + message + "  Try again...");
        set_read_timeouts(connections, milliseconds(7000));
        view.show_log();
        std::this_thread::sleep_for(request.retry_delay);
        if (try_connect(main, message)) {
            view.log("INFO: Connection OK");
        } else {
            view.log("ERROR: Connecting 2: " + message + "  Try again over backup DNS");
            set_host(connections, request.server.backup_host);
            try_connect(main, message);
        }
    }

    if (!main.connected()) {
        view.log("ERROR: Connecting 3: Try again over backup SERVER");
        connections.change_followers([&request](FtpSettings& settings) {
            settings.user = request.server.backup_user;
            settings.password = request.server.backup_password;
            settings.host = request.server.backup_server;
            settings.port = request.server.backup_port;
        });
        if (try_connect(main, message)) {
            view.log("");
            view.log("INFO: CONNECTED TO BACKUP SERVER ! " + current_date_time_text());
            view.log("");
        }
    }
}

void download_master_files(FtpConnection& main, const LocalData& data) {
    for (std::string_view name : k_master_files) {
        main.get(std::string(name), data.path(name));
    }
    for (std::string_view name : k_sound_files) {
        const std::filesystem::path local = data.path(name);
        const std::int64_t server_size = main.size(std::string(name));
        if (server_size < 0) {
            delete_file_if_exists(local);
        } else if (server_size != local_file_size(local)) {
            main.get(std::string(name), local);
        }
    }
    // The skin update swaps a fresh catalog in when it has finished with the old one.
    const bool has_catalog = local_file_size(data.path(local_files::k_skin_catalog)) >= 0;
    main.get(
        std::string(local_files::k_skin_catalog),
        data.path(has_catalog ? local_files::k_skin_catalog_new : local_files::k_skin_catalog));
}

}  // namespace

bool connect_server(ServerConnections& connections, const ConnectRequest& request,
                    ConnectView& view) {
    connect_with_fallbacks(connections, request, view);

    try {
        connections.main.change_dir(request.base_dir);
    } catch (const Error& error) {
        view.log("ERROR: Connecting 4: " + current_date_time_text() + " " + error.what());
        view.show_message(request.connect_error_text);
        view.hide_connecting_panel();
        view.close_start_screen();
        return false;
    }

    try {
        download_master_files(connections.main, request.data);
    } catch (const Error& error) {
        view.log(std::string("ERROR: Downloading Master Files: ") + error.what());
        view.show_message(std::string("Please try again. Error during download of Master Files ") +
                          error.what());
        view.hide_connecting_panel();
        view.close_start_screen();
        return false;
    }
    view.hide_connecting_panel();
    return true;
}

}  // namespace vorlix::net
