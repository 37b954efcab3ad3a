#include "mods/mod_verification.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/file_ops.h"
#include "core/live_log.h"
#include "core/parallel_tasks.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "mods/apply_options.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/file_compare.h"
#include "platform/file_copy.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_list_suffix = ".txt";
// Files compared between two progress steps.
constexpr std::size_t k_files_per_step = 2048;

// The key under which two spellings of one game-relative name meet.
std::string entry_key(std::string_view relative) {
    std::string key;
    for (const std::string& part : split_relative_path(relative)) {
        key += '\\';
        key += part;
    }
    return fold_path_case(key);
}

// Whether a list line names a file below the game's mods or res_mods folder, and nothing else.
bool is_mod_folder_entry(std::string_view entry) {
    if (!is_confined_relative_path(entry, PathPolicy::base_rooted)) {
        return false;
    }
    const std::vector<std::string> parts = split_relative_path(entry);
    const std::string top = parts.empty() ? std::string() : fold_path_case(parts.front());
    return parts.size() > 1 && (top == "mods" || top == "res_mods");
}

enum class Outcome { whole, missing, changed, not_in_cache };

struct FileCheck {
    std::size_t mod = 0;
    std::string entry;
    fs::path game;
    // What the game's file must hold: the cache's file, or its copy with the options applied.
    fs::path expected;
    // `expected` is the copy that the options were applied to.
    bool written_by_options = false;
    Outcome outcome = Outcome::whole;
};

Outcome compare(const fs::path& game, const fs::path& expected) {
    switch (platform::compare_files(game, expected)) {
        case platform::FileComparison::same:
            return Outcome::whole;
        case platform::FileComparison::different:
            return Outcome::changed;
        case platform::FileComparison::first_missing:
            return Outcome::missing;
        case platform::FileComparison::second_missing:
            break;
    }
    return Outcome::not_in_cache;
}

// A scratch folder in the data folder holding, for one mod, copies of the files its options
// write, with the options applied to them; deleted with the object. Its name carries the temp
// marker, so a crash leaves nothing that the next start does not clear.
class OptionsScratch {
public:
    OptionsScratch(const ModContext& context, const std::string& mod_id)
        : m_folder(context.data.folder() /
                   ("verify" + std::string(platform::k_atomic_temp_marker) + mod_id)) {
        delete_tree(m_folder);
        create_folder(m_folder);
    }
    ~OptionsScratch() {
        try {
            delete_tree(m_folder);
        } catch (const Error&) {
            // Cleared at the next start.
        }
    }
    OptionsScratch(const OptionsScratch&) = delete;
    OptionsScratch& operator=(const OptionsScratch&) = delete;

    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
};

class Verification {
public:
    Verification(const ModContext& context, std::size_t workers, VerifyProgressView& view)
        : m_context(context), m_workers(workers), m_view(view), m_game(context.game_directory) {}

    VerifyResult run(const std::vector<std::string>& mod_ids) {
        VerifyResult result;
        result.mods = mod_ids.size();
        m_damage.resize(mod_ids.size());
        for (std::size_t mod = 0; mod < mod_ids.size(); ++mod) {
            m_damage[mod].mod_id = mod_ids[mod];
            plan_mod(mod);
        }
        result.files = m_checks.size();
        compare_all();
        look_again_in_other_case();
        for (const FileCheck& check : m_checks) {
            ModDamage& damage = m_damage[check.mod];
            switch (check.outcome) {
                case Outcome::whole:
                    break;
                case Outcome::missing:
                    damage.missing.push_back(check.entry);
                    break;
                case Outcome::changed:
                    damage.changed.push_back(check.entry);
                    break;
                case Outcome::not_in_cache:
                    damage.not_in_cache.push_back(check.entry);
                    break;
            }
        }
        for (ModDamage& damage : m_damage) {
            if (!damage.missing.empty() || !damage.changed.empty() ||
                !damage.not_in_cache.empty() || !damage.refused.empty()) {
                result.damaged.push_back(std::move(damage));
            }
        }
        return result;
    }

private:
    void plan_mod(std::size_t mod) {
        const std::string& mod_id = m_damage[mod].mod_id;
        const fs::path cache = m_context.data.on_disk(m_context.cache_folder(mod_id));
        const TextList entries =
            load_text_list(m_context.data.on_disk(m_context.installed_list_path(mod_id)),
                           m_context.data.code_page());
        std::unordered_map<std::string, std::size_t> by_key;
        for (const std::string& entry : entries) {
            if (!is_mod_folder_entry(entry)) {
                m_damage[mod].refused.push_back(entry);
                continue;
            }
            by_key.emplace(entry_key(entry), m_checks.size());
            m_checks.push_back(
                {mod, entry, join_path(m_context.game_directory, entry), join_path(cache, entry)});
        }
        plan_options(mod, cache, by_key);
    }

    // The listed files that the mod's options write are compared with what applying the options
    // to the cache's files gives: the options run on copies in a scratch folder, which holds the
    // cache's version of each listed file they name and the game's of any other.
    void plan_options(std::size_t mod, const fs::path& cache,
                      const std::unordered_map<std::string, std::size_t>& by_key) {
        const std::string& mod_id = m_damage[mod].mod_id;
        const std::vector<std::string> written = paths_options_write(m_context, mod_id);
        if (written.empty()) {
            return;
        }
        const auto& scratch =
            m_scratches.emplace_back(std::make_unique<OptionsScratch>(m_context, mod_id));
        PathResolver inside(scratch->folder());
        PathResolver cached(cache);
        for (const std::string& path : written) {
            const std::optional<fs::path> copy =
                inside.resolve_confined(path, PathPolicy::base_rooted);
            if (!copy) {
                continue;
            }
            const auto listed = by_key.find(entry_key(path));
            if (!path_exists(*copy)) {
                PathResolver& origin = listed != by_key.end() ? cached : m_game;
                const std::optional<fs::path> source =
                    origin.look_up_confined(path, PathPolicy::base_rooted);
                create_folder(copy->parent_path());
                if (source && is_file(*source)) {
                    platform::copy_file_replacing(*source, *copy);
                }
            }
            if (listed != by_key.end()) {
                m_checks[listed->second].expected = *copy;
                m_checks[listed->second].written_by_options = true;
            }
        }
        LiveLog scratch_log;
        const ModContext on_scratch{m_context.data, scratch->folder(), m_context.profile,
                                    scratch_log};
        try {
            apply_options_after_install(on_scratch, mod_id);
        } catch (const std::exception& error) {
            m_context.log.add_log_line("ERROR: Verify: options of Mod " + mod_id + ": " +
                                       error.what());
        }
    }

    void compare_all() {
        m_view.begin_progress(m_checks.size());
        for (std::size_t first = 0; first < m_checks.size(); first += k_files_per_step) {
            const std::size_t count = std::min(k_files_per_step, m_checks.size() - first);
            run_in_parallel(count, m_workers, [&](std::size_t i) {
                FileCheck& check = m_checks[first + i];
                check.outcome = compare(check.game, check.expected);
            });
            m_view.set_progress(first + count);
        }
    }

    // A game or a cache copied from Windows may spell a folder in another letter case than the
    // list: what was not found as spelt is looked for as Windows would find it.
    void look_again_in_other_case() {
        std::unordered_map<std::size_t, PathResolver> caches;
        for (FileCheck& check : m_checks) {
            if (check.outcome != Outcome::missing && check.outcome != Outcome::not_in_cache) {
                continue;
            }
            fs::path game = check.game;
            if (const auto found = m_game.look_up_confined(check.entry, PathPolicy::base_rooted)) {
                game = *found;
            }
            fs::path expected = check.expected;
            if (!check.written_by_options) {
                const fs::path cache =
                    m_context.data.on_disk(m_context.cache_folder(m_damage[check.mod].mod_id));
                PathResolver& cached = caches.try_emplace(check.mod, cache).first->second;
                if (const auto found =
                        cached.look_up_confined(check.entry, PathPolicy::base_rooted)) {
                    expected = *found;
                }
            }
            if (game != check.game || expected != check.expected) {
                check.outcome = compare(game, expected);
            }
        }
    }

    const ModContext& m_context;
    std::size_t m_workers;
    VerifyProgressView& m_view;
    PathResolver m_game;
    std::vector<ModDamage> m_damage;
    std::vector<FileCheck> m_checks;
    std::vector<std::unique_ptr<OptionsScratch>> m_scratches;
};

// The mods the profile has installed-files lists for, by id.
std::vector<std::string> installed_mod_ids(const ModContext& context) {
    std::vector<std::string> ids;
    const fs::path lists = context.data.on_disk(context.installed_lists_folder());
    if (!is_folder(lists)) {
        return ids;
    }
    for (const std::string& name : read_folder_entries(lists).files) {
        if (name.size() > k_list_suffix.size() &&
            fold_path_case(name.substr(name.size() - k_list_suffix.size())) == k_list_suffix) {
            std::string id = name.substr(0, name.size() - k_list_suffix.size());
            if (is_plain_name(id)) {
                ids.push_back(std::move(id));
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

VerifyResult verify_installed_mods(const ModContext& context, std::size_t workers,
                                   VerifyProgressView& view) {
    if (context.profile.empty()) {
        view.begin_progress(0);
        return {};
    }
    return verify_mods(context, installed_mod_ids(context), workers, view);
}

VerifyResult verify_mods(const ModContext& context, const std::vector<std::string>& mod_ids,
                         std::size_t workers, VerifyProgressView& view) {
    return Verification(context, workers, view).run(mod_ids);
}

}  // namespace vorlix
