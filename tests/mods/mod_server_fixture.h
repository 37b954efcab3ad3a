#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "ftp_server.h"
#include "mods/mod_context.h"
#include "net/ftp_connection.h"
#include "option_catalog_builder.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix::test {

enum class OptionKind { plain, xvm };

// Counts the data transfers (Get and Put) of a connection.
struct TransferCounter : net::TransferObserver {
    void on_transfer_begin() override { ++transfers; }
    void on_transfer_progress(std::int64_t) override {}
    void on_transfer_end() override {}
    int transfers = 0;
};

// A data folder, a game folder and a folder of its own on the shared plain FTP server (or the
// server make_server gives), with builders for mods: each mod `<id>` brings mods\1.0\<id>.wotmod
// and res_mods\1.0\<id>.xml, whose line "value=default" its options rewrite ("value=plain" from
// the option catalog, "value=xvm" from an XVM page), so a test can tell which options reached the
// game.
class ModServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = make_server();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests are named "Prefix/Suite.Test/0".
        std::replace(m_folder.begin(), m_folder.end(), '/', '_');
        // A fresh folder also when a test runs again (--gtest_repeat) on the same server.
        std::filesystem::remove_all(m_server->root() / m_folder);
        std::filesystem::create_directories(m_server->root() / m_folder);
        net::FtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = m_server->port();
        settings.user = m_server->user();
        settings.password = m_server->password();
        settings.explicit_tls = m_server->mode() == FtpMode::explicit_tls;
        settings.ca_file = m_server->ca_file().string();
        m_ftp = std::make_unique<net::FtpConnection>(settings);
        m_ftp->connect();
        m_ftp->change_dir(m_folder);
        m_ftp->set_observer(&m_transfers);
        m_data.create_folders();
        std::filesystem::create_directories(game());
        write_file(data() / "optionenkatalog.txt", "");
    }

    // The server of this test: the shared one of server_mode() unless a test needs another.
    virtual FtpMode server_mode() const { return FtpMode::plain; }
    virtual std::shared_ptr<FtpServer> make_server() { return shared_ftp_server(server_mode()); }

    std::filesystem::path data() const { return m_root / "data"; }
    std::filesystem::path game() const { return m_root / "game"; }
    std::filesystem::path server_file(const std::string& name) const {
        return m_server->root() / m_folder / name;
    }

    ModContext context(const std::string& profile = "Main", bool admin = false) {
        return {m_data, game(), profile, m_log, admin};
    }

    static std::vector<ZipTestEntry> mod_entries(const std::string& id, const std::string& content,
                                                 std::size_t padding = 0) {
        std::vector<ZipTestEntry> entries{
            {"FILES\\" + id + "\\mods\\1.0\\" + id + ".wotmod", content},
            {"FILES\\" + id + "\\res_mods\\1.0\\" + id + ".xml", "value=default\r\n"}};
        if (padding > 0) {
            // Stored, so that the archive's size on the server is at least the padding.
            entries.push_back({"FILES\\" + id + "\\VX_Files\\padding.bin",
                               std::string(padding, 'p'), ZipTestEntry::Kind::file, true});
        }
        return entries;
    }

    // <id>.zip on the server.
    void put_server_archive(const std::string& id, const std::string& content,
                            std::size_t padding = 0) {
        make_zip(server_file(id + ".zip"), mod_entries(id, content, padding));
    }

    // What a download leaves: ZIP\<id>.zip and its extracted cache FILES\<id>\.
    void put_cached_archive(const std::string& id, const std::string& content) {
        make_zip(data() / "ZIP" / (id + ".zip"), mod_entries(id, content));
        write_file(data() / "FILES" / id / "mods/1.0" / (id + ".wotmod"), content);
        write_file(data() / "FILES" / id / "res_mods/1.0" / (id + ".xml"), "value=default\r\n");
    }

    // One option whose only item rewrites the mod's value line, chosen in the profile "Main" (or
    // in the XVM page's own choices). An XVM mod also has a block in the option catalog, so that
    // applying the wrong kind shows.
    void give_options(const std::string& id, OptionKind kind, const std::string& choice = "0") {
        append_file(data() / "optionenkatalog.txt", catalog_text(id, {value_option(id, "plain")}));
        if (kind == OptionKind::plain) {
            append_file(data() / "OPT/Main.txt", choices_text(id, {{1, choice}}));
        } else {
            write_file(data() / (id + "_XVM_1.txt"),
                       "Page\r\n" + catalog_text(id, {value_option(id, "xvm")}));
            write_file(data() / "OPT" / (id + "_XVM_1.txt"), choices_text(id, {{1, choice}}));
        }
    }

    // The value line of the installed mod ("value=default" until options are applied).
    std::string option_value(const std::string& id) const {
        const std::string text = read_file(game() / "res_mods/1.0" / (id + ".xml"));
        return text.substr(0, text.find('\r'));
    }

    std::string installed_content(const std::string& id) const {
        return read_file(game() / "mods/1.0" / (id + ".wotmod"));
    }

    bool installed(const std::string& id, const std::string& profile = "Main") const {
        return std::filesystem::exists(data() / "inf_active" / profile / (id + ".txt"));
    }

    bool cached(const std::string& id) const {
        return std::filesystem::exists(data() / "ZIP" / (id + ".zip")) ||
               std::filesystem::exists(data() / "FILES" / id);
    }

    std::int64_t server_size(const std::string& id) const {
        return static_cast<std::int64_t>(std::filesystem::file_size(server_file(id + ".zip")));
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_folder;
    TempDir m_root;
    LocalData m_data{data()};
    LiveLog m_log;
    std::unique_ptr<net::FtpConnection> m_ftp;
    TransferCounter m_transfers;

private:
    static OptionDefinition value_option(const std::string& id, const std::string& value) {
        return {
            1,
            "SR",
            {{"Value", {"\\res_mods\\1.0\\" + id + ".xml", "value=default", "value=" + value}}}};
    }

    static void append_file(const std::filesystem::path& file, const std::string& bytes) {
        const std::string before = std::filesystem::exists(file) ? read_file(file) : "";
        write_file(file, before + bytes);
    }
};

// Every file below a folder by its relative path, with its bytes: two trees compare byte for byte.
inline std::map<std::string, std::string> snapshot_tree(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().lexically_relative(folder).string()] = read_file(entry.path());
        }
    }
    return files;
}

// A catalog line: name, id, category, files stamp, options stamp, media stamp.
inline std::string catalog_line(const std::string& id, const std::string& files = "01.01.2026",
                                const std::string& options = "none",
                                const std::string& media = "none") {
    return "Mod " + id + "," + id + ",Tools," + files + "," + options + "," + media;
}

}  // namespace vorlix::test
