#pragma once

#include <filesystem>
#include <string>

#include "core/app_config.h"
#include "ftp_server.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix::test {

// A plain server holding the demo content and a home folder with a Wine prefix that holds the
// game, for runs of the whole desktop program; m_config reaches the server.
class DemoProgramSetup {
protected:
    DemoProgramSetup() {
        std::filesystem::copy(VORLIX_DEMO_SERVER_DIR, m_server.root(),
                              std::filesystem::copy_options::recursive);
        write_file(game() / "win32" / "WorldOfTanks.exe", "game");
        m_config.server.host = "127.0.0.1";
        m_config.server.port = m_server.port();
        m_config.server.user = m_server.user();
        m_config.server.password = m_server.password();
    }

    std::filesystem::path data() const { return m_dir / "data"; }
    std::filesystem::path game() const { return m_dir / "prefix/drive_c/Games/World_of_Tanks_EU"; }

    TempDir m_dir;
    ScopedEnv m_home{"HOME", (m_dir / "home").string()};
    ScopedEnv m_prefix{"WINEPREFIX", (m_dir / "prefix").string()};
    ScopedEnv m_lang{"LANG", std::string("C")};
    ScopedEnv m_lc_all{"LC_ALL", std::nullopt};
    FtpServer m_server{FtpMode::plain};
    AppConfig m_config;
};

}  // namespace vorlix::test
