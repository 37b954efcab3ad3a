#include "mods/reconciliation.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/file_ops.h"
#include "core/local_data.h"
#include "core/paths.h"
#include "core/records.h"
#include "mods/apply_options.h"
#include "mods/catalog_check.h"
#include "mods/install_engine.h"
#include "mods/kept_options.h"
#include "mods/media_not_on_server.h"
#include "mods/mod_catalog.h"
#include "mods/mod_media.h"
#include "mods/option_catalog.h"
#include "net/ftp_connection.h"

namespace vorlix {
namespace {

using namespace local_files;

// Each catalog line that is new or changed adds this much to the first progress bar's range.
constexpr std::size_t k_new_line_progress = 10;

std::string record_label(const ModRecord& record) {
    if (!record.has_field(1)) {
        return "\"" + record.line() + "\"";
    }
    return record.name() + " (" + record.id() + ")";
}

// The downloaded catalog as pass 1 consumes it: a local line takes out the first identical line,
// a changed local line the last line with its id. Lines are matched whole through a hash table,
// and only when a changed line needs the catalog's ids are they split (each once), so the pass
// stays linear in the size of both catalogs.
class RemainingCatalog {
public:
    explicit RemainingCatalog(const TextList& lines) : m_lines(lines), m_taken(lines.size()) {
        for (std::size_t i = lines.size(); i-- > 0;) {
            m_by_line[lines[i]].push_back(i);
        }
    }

    bool take_identical(const std::string& line) {
        const auto found = m_by_line.find(line);
        return found != m_by_line.end() && take_from(found->second);
    }

    std::optional<ModRecord> take_last_with_id(const std::string& mod_id) {
        index_ids();
        const auto found = m_by_id.find(mod_id);
        if (found == m_by_id.end() || !take_from(found->second)) {
            return std::nullopt;
        }
        return ModRecord(m_lines[m_last_taken]);
    }

    // Whether any line of the catalog has the id, taken out or not.
    bool has_id(const std::string& mod_id) {
        index_ids();
        return m_by_id.contains(mod_id);
    }

private:
    // `indexes` holds the next candidate at its back.
    bool take_from(std::vector<std::size_t>& indexes) {
        while (!indexes.empty() && m_taken[indexes.back()]) {
            indexes.pop_back();
        }
        if (indexes.empty()) {
            return false;
        }
        m_last_taken = indexes.back();
        m_taken[m_last_taken] = true;
        indexes.pop_back();
        return true;
    }

    void index_ids() {
        if (m_ids_indexed) {
            return;
        }
        m_ids_indexed = true;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            std::vector<std::string> fields = split_record(m_lines[i]);
            if (fields.size() > 1) {
                m_by_id[std::move(fields[1])].push_back(i);
            }
        }
    }

    const TextList& m_lines;
    std::vector<bool> m_taken;
    std::size_t m_last_taken = 0;
    // Indexes from last to first, so the back is the first line.
    std::unordered_map<std::string_view, std::vector<std::size_t>> m_by_line;
    // Indexes from first to last, so the back is the last line.
    std::unordered_map<std::string, std::vector<std::size_t>> m_by_id;
    bool m_ids_indexed = false;
};

class Reconciliation {
public:
    Reconciliation(const ModContext& context, net::FtpConnection& connection,
                   const std::vector<std::string>& disabled_mods, const ReconciliationLists& lists,
                   MediaQueue& media_queue, ReconciliationView& view)
        : m_context(context),
          m_game(context.game_directory),
          m_connection(connection),
          m_disabled(disabled_mods.begin(), disabled_mods.end()),
          m_lists(lists),
          m_media_queue(media_queue),
          m_view(view) {
        for (std::string& mod_id : media_queue.snapshot()) {
            m_queued.insert(std::move(mod_id));
        }
    }

    void run() {
        if (!catalog_applies()) {
            return;
        }
        prepare();
        const std::vector<std::string> removed = compare_with_previous_catalog();
        compare_with_downloaded_catalog();
        take_out_removed_mods(removed);
        save_media_not_on_server();
        const std::filesystem::path local_list = m_context.data.path(k_local_catalog_copy);
        save_text_list(local_list, m_lists.mod_catalog, code_page());
        // What loading the file just written would give, since the code page round-trips.
        m_lists.local_catalog_copy = m_lists.mod_catalog;
    }

private:
    bool profile_selected() const { return !m_context.profile.empty(); }
    const CodePage& code_page() const { return m_context.data.code_page(); }

    // A refused catalog changes nothing: the run holds the local copy in its place, so the
    // editor shows the mods as they were, and the profile's lists are read as always.
    bool catalog_applies() {
        const std::filesystem::path local_list = m_context.data.path(k_local_catalog_copy);
        const TextList local =
            is_file(local_list) ? load_text_list(local_list, code_page()) : TextList{};
        const std::optional<std::string> refusal =
            downloaded_catalog_refusal(m_context.data, m_lists.mod_catalog, local);
        if (!refusal) {
            return true;
        }
        m_view.log(std::string(k_catalog_refused_log) + *refusal);
        m_lists.local_catalog_copy = local;
        m_lists.mod_catalog = local;
        load_missed_mods();
        index_installed_lists();
        return false;
    }

    void load_missed_mods() {
        m_lists.missed_mods.clear();
        if (profile_selected() && is_file(m_context.missed_mods_path())) {
            m_lists.missed_mods = load_text_list(m_context.missed_mods_path(), code_page());
        }
    }

    void prepare() {
        load_missed_mods();
        const std::filesystem::path local_list = m_context.data.path(k_local_catalog_copy);
        if (!is_file(local_list)) {
            save_text_list(local_list, m_lists.mod_catalog, code_page());
        }
        m_lists.local_catalog_copy = load_text_list(local_list, code_page());
        load_media_not_on_server();
        index_installed_lists();
        m_maximum = m_lists.local_catalog_copy.size();
        m_search_line = m_view.begin_update_search("INFO: Search for Updates: ", m_maximum);
    }

    void index_installed_lists() {
        m_lists.installed_lists_index.clear();
        try {
            if (profile_selected()) {
                list_files(m_context.installed_lists_folder(), m_lists.installed_lists_index, true,
                           "*");
            }
        } catch (const std::exception&) {
            m_lists.installed_lists_index.clear();
        }
        m_installed.insert(m_lists.installed_lists_index.begin(),
                           m_lists.installed_lists_index.end());
    }

    // Pass 1, from the last local line to the first. Returns the examined ids that no line of
    // the downloaded catalog has any more.
    std::vector<std::string> compare_with_previous_catalog() {
        RemainingCatalog catalog(m_lists.mod_catalog);
        const TextList& local = m_lists.local_catalog_copy;
        std::vector<std::string> examined;
        std::unordered_set<std::string> examined_ids;
        for (std::size_t i = local.size(); i-- > 0;) {
            if (i % 2 == 0) {
                step_update_search();
            }
            if (is_blank_record(local[i])) {
                continue;
            }
            const ModRecord record(local[i]);
            try {
                if (catalog.take_identical(local[i])) {
                    queue_missing_media(record);
                    // Disabling a mod leaves its line as it was, and its installed copy must go
                    // all the same.
                    if (m_disabled.contains(record.id()) && is_installed(record.id())) {
                        take_out_disabled(record.id());
                    }
                    continue;
                }
                if (examined_ids.insert(record.id()).second) {
                    examined.push_back(record.id());
                }
                const bool installed = is_installed(record.id());
                if (const std::optional<ModRecord> server =
                        catalog.take_last_with_id(record.id())) {
                    update(record, *server, installed);
                }
            } catch (const std::exception& error) {
                // Options that failed half-way may have written into the game all the same.
                m_game.forget_folder(m_game.base());
                m_view.log("ERROR: Update of Mod " + record_label(record) + ": " + error.what());
            }
        }
        std::vector<std::string> removed;
        for (const std::string& mod_id : examined) {
            if (!catalog.has_id(mod_id)) {
                removed.push_back(mod_id);
            }
        }
        return removed;
    }

    void step_update_search() {
        m_position = std::min(m_position + (m_position + 2 > m_maximum ? 1 : 2), m_maximum);
        m_view.step_update_search(m_search_line,
                                  "INFO: Search for Mod Updates: " + std::to_string(m_position) +
                                      "/" + std::to_string(m_maximum),
                                  m_position);
    }

    void update(const ModRecord& local, const ModRecord& server, bool installed) {
        if (!installed) {
            if (is_file(media_archive_path(m_context.data, local.id()))) {
                if (local.media_stamp() != server.media_stamp() &&
                    server.media_stamp() != k_no_stamp) {
                    queue_media(server);
                }
            } else {
                queue_media(server);
            }
            if (local.files_stamp() != server.files_stamp()) {
                discard_mod_cache(m_context, server.id());
            }
        } else if (!m_disabled.contains(local.id())) {
            if (local.files_stamp() != server.files_stamp()) {
                m_view.log("Update: Mod - " + local.name());
                show_archive_size(local.id());
                remove_mod_files(m_context, local.id(), m_game);
                try {
                    discard_mod_cache(m_context, local.id());
                    download_mod_archive(m_context, m_connection, local.id());
                    install_mod_files(m_context, local.id(), m_game);
                } catch (const std::exception&) {
                    // Its files are gone and its new line is remembered as seen: only as a
                    // missed mod does it come back, later in this start or at the next.
                    add_missed(local.id());
                    throw;
                }
            }
            if (local.options_stamp() != server.options_stamp() &&
                server.options_stamp() != k_no_stamp) {
                m_view.log("Update: Options - " + local.name());
                drop_choices_not_offered(m_context, local.id());
                apply_mod_options(m_context, local.id());
                apply_xvm_options(m_context, local.id());
                forget_listings_after_options(m_context, local.id(), m_game);
            } else if (local.files_stamp() != server.files_stamp()) {
                // Fresh files carry the defaults: the player's choices go on them again.
                apply_kept_options(m_context, local.id());
                forget_listings_after_options(m_context, local.id(), m_game);
            }
            if (local.media_stamp() != server.media_stamp() && server.media_stamp() != k_no_stamp) {
                queue_media(server);
            }
        } else {
            take_out_disabled(local.id());
        }
    }

    void take_out_disabled(const std::string& mod_id) {
        add_missed(mod_id);
        remove_mod_files(m_context, mod_id, m_game);
    }

    void add_missed(const std::string& mod_id) {
        if (!is_missed(mod_id)) {
            m_lists.missed_mods.push_back(mod_id);
        }
        save_missed_mods();
    }

    // Pass 2, over server_list.txt again, first line to last: new and changed mods get their
    // media, missed mods that the server enabled again come back.
    void compare_with_downloaded_catalog() {
        m_lists.mod_catalog = load_text_list(m_context.data.path(k_mod_catalog), code_page());
        const std::unordered_set<std::string_view> previous(m_lists.local_catalog_copy.begin(),
                                                            m_lists.local_catalog_copy.end());
        for (const std::string& line : m_lists.mod_catalog) {
            const bool changed = !previous.contains(line);
            if (is_blank_record(line) || (!changed && m_lists.missed_mods.empty())) {
                continue;
            }
            const ModRecord record(line);
            try {
                if (changed) {
                    m_maximum += k_new_line_progress;
                    m_view.set_search_maximum(m_maximum);
                    queue_missing_media(record);
                    m_position += k_new_line_progress;
                    m_view.set_search_position(m_position);
                }
                if (is_missed(record.id()) && !m_disabled.contains(record.id())) {
                    bring_back(record);
                }
            } catch (const std::exception& error) {
                m_view.log("ERROR: RE-INSTALL of Mod " + record_label(record) + ": " +
                           error.what());
            }
        }
    }

    void bring_back(const ModRecord& record) {
        const std::string shown = record.name() + "(" + record.category() + ")";
        m_view.log("INFO: Mod is back ! Downloading " + shown);
        show_archive_size(record.id());
        download_mod_archive(m_context, m_connection, record.id());
        m_view.log("INFO: RE-INSTALL Mod: " + shown);
        install_mod_files(m_context, record.id(), m_game);
        m_view.log("INFO: RE-INSTALL OK");
        try {
            apply_kept_options(m_context, record.id());
            forget_listings_after_options(m_context, record.id(), m_game);
            std::erase(m_lists.missed_mods, record.id());
            save_missed_mods();
        } catch (const std::exception& error) {
            m_game.forget_folder(m_game.base());
            m_view.log("ERROR: RE-INSTALL MOD: He is back " + shown + error.what());
        }
    }

    // Pass 3: mods that left the catalog altogether.
    void take_out_removed_mods(const std::vector<std::string>& removed) {
        for (const std::string& mod_id : removed) {
            try {
                if (m_context.admin) {
                    m_view.log("ADMIN: Delete because complete remove on server " + mod_id + "  ");
                }
                if (is_missed(mod_id)) {
                    std::erase(m_lists.missed_mods, mod_id);
                    save_missed_mods();
                }
                // Without a profile there are no installed-files lists to go by.
                if (profile_selected()) {
                    remove_mod_files(m_context, mod_id, m_game);
                }
                discard_mod_cache(m_context, mod_id);
                m_not_on_server_changed |= m_not_on_server.forget(mod_id);
            } catch (const std::exception& error) {
                m_view.log("ERROR: Remove of Mod " + mod_id + ": " + error.what());
            }
        }
    }

    bool is_installed(const std::string& mod_id) const {
        return profile_selected() &&
               m_installed.contains(m_context.installed_list_path(mod_id).string());
    }

    bool is_missed(const std::string& mod_id) const {
        return std::find(m_lists.missed_mods.begin(), m_lists.missed_mods.end(), mod_id) !=
               m_lists.missed_mods.end();
    }

    void save_missed_mods() {
        save_text_list(m_context.missed_mods_path(), m_lists.missed_mods, code_page());
    }

    // `record` is the catalog's, whose media stamp is the current one.
    void queue_media(const ModRecord& record) {
        if (m_not_on_server.contains(record.id(), record.media_stamp())) {
            return;
        }
        // A refusal of an older stamp no longer holds. Every changed line passes here (pass 2
        // queues missing media for each), so no separate sweep over the catalog is needed.
        m_not_on_server_changed |= m_not_on_server.forget(record.id());
        if (m_queued.insert(record.id()).second) {
            queue_media_download(m_media_queue, record.id());
        }
    }

    void queue_missing_media(const ModRecord& record) {
        if (!is_file(media_archive_path(m_context.data, record.id()))) {
            queue_media(record);
        }
    }

    // The list only spares requests: one that cannot be read or written spares none.
    void load_media_not_on_server() {
        try {
            m_not_on_server = MediaNotOnServer::load(m_context.data);
        } catch (const std::exception&) {
            m_not_on_server = MediaNotOnServer();
        }
    }

    void save_media_not_on_server() {
        if (!m_not_on_server_changed) {
            return;
        }
        try {
            m_not_on_server.save(m_context.data);
        } catch (const std::exception&) {
            // The old list stays; its stale entries are dropped again at the next start.
        }
    }

    // A size the server cannot tell leaves the bar as it is.
    void show_archive_size(const std::string& mod_id) {
        try {
            const std::int64_t size = m_connection.size(mod_id + ".zip");
            if (size >= 0) {
                m_view.set_download_maximum(size);
            }
        } catch (const std::exception&) {
        }
    }

    const ModContext& m_context;
    // The game's folder listings for this run's installations and removals.
    PathResolver m_game;
    net::FtpConnection& m_connection;
    const std::unordered_set<std::string> m_disabled;
    const ReconciliationLists& m_lists;
    MediaQueue& m_media_queue;
    ReconciliationView& m_view;
    // The queue's ids, for a lookup that does not scan the queue.
    std::unordered_set<std::string> m_queued;
    MediaNotOnServer m_not_on_server;
    bool m_not_on_server_changed = false;
    std::unordered_set<std::string> m_installed;
    std::size_t m_search_line = 0;
    std::size_t m_maximum = 0;
    std::size_t m_position = 0;
};

}  // namespace

void reconcile_installed_mods(const ModContext& context, net::FtpConnection& connection,
                              const std::vector<std::string>& disabled_mods,
                              const ReconciliationLists& lists, MediaQueue& media_queue,
                              ReconciliationView& view) {
    Reconciliation(context, connection, disabled_mods, lists, media_queue, view).run();
}

}  // namespace vorlix
