#include "app/apply_server_settings.h"

#include "core/file_ops.h"
#include "core/local_settings.h"
#include "core/paths.h"
#include "platform/error.h"

#include <filesystem>
#include <system_error>

namespace vorlix {
namespace {

namespace fs = std::filesystem;
namespace line = server_settings_line;

constexpr std::string_view k_mods_folder = "mods";
constexpr std::string_view k_res_mods_folder = "res_mods";

// Resolves the path entries of one section below one folder, collecting those that would leave
// it.
class SectionPaths {
public:
    SectionPaths(const fs::path& base, std::vector<SkippedEntry>& skipped)
        : m_resolver(base), m_skipped(skipped) {}

    // `plain_name`: the entry must name a file in the base folder itself.
    std::optional<fs::path> resolve(const SectionMarkers& section, const std::string& entry,
                                    bool plain_name = false) {
        const bool has_folder = entry.find_first_of("/\\") != std::string::npos;
        std::optional<fs::path> path = plain_name && has_folder
                                           ? std::nullopt
                                           : m_resolver.resolve_confined(entry, PathPolicy::strict);
        // Lexically inside, but a link on the way may lead elsewhere.
        if (path && path_exists(path->parent_path()) &&
            !folder_stays_below(m_resolver.base(), *path)) {
            path.reset();
        }
        if (!path) {
            m_skipped.push_back({section.start, entry});
        }
        return path;
    }

private:
    PathResolver m_resolver;
    std::vector<SkippedEntry>& m_skipped;
};

// The version lines name one folder below mods and res_mods; they come from the server, so a
// name that would climb out of those folders ends the start-up instead of creating folders
// elsewhere.
const std::string& version_folder_name(const TextList& server_settings, std::size_t index) {
    const std::string& name = server_line(server_settings, index);
    if (name.find_first_of("\\/") != std::string::npos ||
        !is_confined_relative_path(name, PathPolicy::strict)) {
        throw Error("settings_server.txt: line " + std::to_string(index) +
                    " is not a folder name: \"" + name + "\"");
    }
    return name;
}

void create_version_folders(const TextList& server_settings, const fs::path& game_directory) {
    const std::string& game_version = version_folder_name(server_settings, line::k_game_version);
    const std::string& second_version = server_line(server_settings, line::k_second_game_version);
    if (!second_version.empty()) {
        version_folder_name(server_settings, line::k_second_game_version);
    }
    PathResolver resolver(game_directory);
    const fs::path res_mods = resolver.resolve(k_res_mods_folder);
    const fs::path mods = resolver.resolve(k_mods_folder);
    std::vector<fs::path> folders = {res_mods, mods, resolver.resolve_child(res_mods, game_version),
                                     resolver.resolve_child(mods, game_version)};
    if (!second_version.empty()) {
        folders.push_back(resolver.resolve_child(mods, second_version));
        folders.push_back(resolver.resolve_child(res_mods, second_version));
    }
    for (const fs::path& folder : folders) {
        create_folder(folder);
    }
}

ServerAdminFields read_admin_fields(const TextList& server_settings) {
    const auto at = [&](std::size_t index) { return server_line(server_settings, index); };
    ServerAdminFields fields;
    fields.discord_link = at(line::k_discord_link);
    fields.homepage_link = at(line::k_homepage_link);
    fields.mod_id_count = at(line::k_mod_id_count);
    fields.newest_donation = at(line::k_newest_donation);
    fields.biggest_donation = at(line::k_biggest_donation);
    fields.credit_card_link = at(line::k_credit_card_link);
    fields.paypal_link = at(line::k_paypal_link);
    fields.bitcoin_link = at(line::k_bitcoin_link);
    fields.win32_digest = at(line::k_win32_digest);
    fields.win64_digest = at(line::k_win64_digest);
    fields.cached_server_address = at(line::k_cached_server_address);
    return fields;
}

// The ticket file only feeds an admin field: a missing or empty one must not end every player's
// start-up.
std::string download_ticket_count(const LocalData& local_data, net::FtpConnection& main) {
    const fs::path local = local_data.path(local_files::k_ticket_count);
    if (main.size(std::string(k_ticket_count_server_file)) < 0) {
        return std::string();
    }
    main.get(std::string(k_ticket_count_server_file), local);
    // Every report sends the counter back as UTF-16, which an 8-bit read shows as "\xFF\xFE7\0".
    const TextList lines = load_marked_text_list(local, local_data.code_page());
    return lines.empty() ? std::string() : lines.front();
}

void apply_path_sections(const ServerSettingsRequest& request, net::FtpConnection& main,
                         AppliedServerSettings& applied) {
    const ServerSections& sections = applied.sections;
    SectionPaths game_paths(fs::path(request.game_directory), applied.skipped_entries);
    for (const std::string& entry : sections.delete_old_folders) {
        const auto folder = game_paths.resolve(server_section::k_delete_old_folders, entry);
        if (folder && is_folder(*folder)) {
            delete_tree(*folder);
        }
    }
    for (const std::string& entry : sections.delete_files) {
        const auto file = game_paths.resolve(server_section::k_delete_files, entry);
        if (file && is_file(*file)) {
            delete_file_if_exists(*file);
        }
    }
    for (const std::string& entry : sections.detect_bad_files) {
        const auto file = game_paths.resolve(server_section::k_detect_bad_files, entry);
        if (file && is_file(*file)) {
            applied.questionable_files.push_back(entry);
        }
    }
    SectionPaths local_paths(request.local_data.folder(), applied.skipped_entries);
    for (const std::string& entry : sections.xvm_files) {
        // Files uploaded under their own name, fetched into the data folder's root: a folder in
        // an entry could only reach the program's own state files.
        const auto local = local_paths.resolve(server_section::k_xvm_files, entry, true);
        if (!local) {
            continue;
        }
        // A file the server does not have is not asked for: one stale entry must not end every
        // client's start-up.
        const std::int64_t server_size = main.size(entry);
        if (server_size >= 0 && server_size != local_file_size(*local)) {
            main.get(entry, *local);
        }
    }
}

}  // namespace

ServerSettingsOutcome apply_server_settings(const ServerSettingsRequest& request,
                                            net::FtpConnection& main) {
    const TextList& settings = request.server_settings;
    ServerSettingsOutcome outcome;
    outcome.versions.game_version = server_line(settings, line::k_game_version);
    outcome.versions.released_caption = server_line(settings, line::k_released_caption);
    outcome.versions.beta_caption = server_line(settings, line::k_beta_caption);
    outcome.versions.second_game_version = server_line(settings, line::k_second_game_version);
    if (request.game_directory == local_settings_value::k_none) {
        return outcome;
    }

    std::string bug_report_count = download_ticket_count(request.local_data, main);
    create_version_folders(settings, fs::path(request.game_directory));
    AppliedServerSettings applied;
    applied.admin_fields = read_admin_fields(settings);
    applied.admin_fields.bug_report_count = std::move(bug_report_count);
    applied.sections = parse_server_sections(settings);
    apply_path_sections(request, main, applied);
    outcome.applied = std::move(applied);
    return outcome;
}

}  // namespace vorlix
