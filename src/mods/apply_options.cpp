#include "mods/apply_options.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/codec.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"
#include "platform/error.h"
#include "platform/file_copy.h"

namespace vorlix {
namespace {

enum class Variant { plain, xvm };

// Replaces the first whole line equal to `line` and saves the file; false when no line matches.
// Only that line's bytes change: a UTF-8 byte-order mark stays in front (and is not part of the
// first line), and every line end, LF or CR LF, stays as the file had it. Nothing is decoded, so an
// 8-bit file keeps its bytes and a UTF-8 file its UTF-8. Throws vorlix::Error when the file cannot
// be read or saved.
bool replace_whole_line(const std::filesystem::path& file, std::string_view line,
                        std::string_view replacement) {
    std::string bytes = read_file_bytes(file);
    size_t start = has_utf8_bom(bytes) ? k_utf8_bom.size() : 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        if (std::string_view(bytes).substr(start, end - start) == line) {
            bytes.replace(start, end - start, replacement);
            save_file_bytes(file, bytes);
            return true;
        }
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() &&
            bytes[start] == '\n') {
            ++start;
        }
    }
    return false;
}

// Where the catalog's paths of one mod lead: the game directory and the mod cache, each resolved
// without regard to letter case and confined to its folder.
class OptionTargets {
public:
    OptionTargets(const ModContext& context, std::string_view mod_id)
        : m_context(context),
          m_game(context.game_directory),
          m_cache(context.data.on_disk(context.cache_folder(mod_id))) {}

    std::optional<std::filesystem::path> game_file(std::string_view relative) {
        return confined(m_game, relative);
    }
    std::optional<std::filesystem::path> cache_file(std::string_view relative) {
        return confined(m_cache, relative);
    }

    void admin_log(std::string line) const {
        if (m_context.admin) {
            m_context.log.add_log_line(std::move(line));
        }
    }

private:
    // Catalog paths are written like installed-files entries, so `\res_mods\...` means the base.
    std::optional<std::filesystem::path> confined(PathResolver& resolver,
                                                  std::string_view relative) {
        std::optional<std::filesystem::path> path =
            resolver.resolve_confined(relative, PathPolicy::base_rooted);
        // Lexically inside, but a link on the way may lead elsewhere.
        if (path && path_exists(path->parent_path()) && !path_stays_below(resolver.base(), *path)) {
            path.reset();
        }
        if (!path) {
            admin_log("Admin: option path refused, it leaves its folder: " + std::string(relative));
        }
        return path;
    }

    const ModContext& m_context;
    PathResolver m_game;
    PathResolver m_cache;
};

void apply_replacements_plain(OptionTargets& targets,
                              const std::vector<LineReplacement>& replacements) {
    if (replacements.empty()) {
        return;
    }
    const LineReplacement& first = replacements.front();
    const std::optional<std::filesystem::path> first_file = targets.game_file(first.file);
    if (!first_file || !replace_whole_line(*first_file, first.line, first.replacement)) {
        return;
    }
    for (size_t m = 1; m < replacements.size(); ++m) {
        const LineReplacement& next = replacements[m];
        try {
            if (const auto file = targets.game_file(next.file)) {
                replace_whole_line(*file, next.line, next.replacement);
            }
        } catch (const Error&) {
            // Further triples are best effort: most of them are the next item's lines.
        }
    }
}

void apply_replacements_xvm(OptionTargets& targets,
                            const std::vector<LineReplacement>& replacements) {
    for (size_t m = 0; m < replacements.size(); ++m) {
        const LineReplacement& replacement = replacements[m];
        try {
            const std::optional<std::filesystem::path> file = targets.game_file(replacement.file);
            if (!file || !path_exists(*file) || replacement.replacement.empty()) {
                continue;
            }
            replace_whole_line(*file, replacement.line, replacement.replacement);
        } catch (const Error& error) {
            targets.admin_log("Admin: Fail SR " + std::to_string(m + 1) + " " + error.what());
        }
    }
}

void apply_copies(OptionTargets& targets, const std::vector<FileCopy>& copies) {
    for (const FileCopy& copy : copies) {
        // The source is checked first: the pairs an item does not fill are the next item's lines,
        // which name no cache file, and need not be looked at further.
        const std::optional<std::filesystem::path> source = targets.cache_file(copy.source);
        if (!source || !path_exists(*source)) {
            return;
        }
        const std::optional<std::filesystem::path> destination =
            targets.game_file(copy.destination);
        if (!destination) {
            return;
        }
        try {
            platform::copy_file_replacing(*source, *destination);
        } catch (const Error&) {
            return;
        }
    }
}

int require_choice(const std::string& text, std::string_view mod_id, int number) {
    const std::optional<int> choice = parse_choice(text);
    if (!choice) {
        throw Error("choice of option " + std::to_string(number) + " of mod " +
                    std::string(mod_id) + " is not a number: \"" + text + "\"");
    }
    return *choice;
}

// Calls `visit` with every option of the mod that has a chosen item, and the position of that
// item's line in the option block.
void for_each_chosen_item(std::string_view mod_id, const TextList& catalog,
                          const TextList& choices_file,
                          const std::function<void(const OptionBlock&, size_t)>& visit) {
    const std::optional<ModChoices> choices = read_mod_choices(choices_file, mod_id);
    if (!choices) {
        return;
    }
    const std::optional<TextList> block = find_mod_block(catalog, mod_id);
    if (!block) {
        return;
    }
    for (int number = 1; number <= k_max_options; ++number) {
        const std::optional<OptionBlock> option = find_option(*block, number);
        const std::string& choice_text = (*choices)[static_cast<size_t>(number - 1)];
        if (!option || choice_text.empty()) {
            continue;
        }
        const int choice = require_choice(choice_text, mod_id, number);
        if (choice < 0 || choice >= k_max_option_items) {
            continue;
        }
        // A choice the option has no item for is skipped: reading actions from some other place
        // in the block would only aim them at lines that are not paths.
        if (const std::optional<size_t> item = option->find_item(choice + 1)) {
            visit(*option, *item);
        }
    }
}

void apply_choices(const ModContext& context, std::string_view mod_id, const TextList& catalog,
                   const TextList& choices_file, Variant variant) {
    OptionTargets targets(context, mod_id);
    for_each_chosen_item(
        mod_id, catalog, choices_file, [&](const OptionBlock& option, size_t item) {
            switch (option.mode()) {
                case OptionMode::string_replace:
                    if (variant == Variant::plain) {
                        apply_replacements_plain(targets, option.line_replacements(item));
                    } else {
                        apply_replacements_xvm(targets, option.line_replacements(item));
                    }
                    break;
                case OptionMode::file_replace:
                    apply_copies(targets, option.file_copies(item));
                    break;
                case OptionMode::unknown:
                    break;
            }
        });
}

// The game paths the chosen items of one catalog may write, as the catalog spells them.
void add_written_paths(std::string_view mod_id, const TextList& catalog,
                       const TextList& choices_file, std::vector<std::string>& paths) {
    for_each_chosen_item(
        mod_id, catalog, choices_file, [&](const OptionBlock& option, size_t item) {
            switch (option.mode()) {
                case OptionMode::string_replace:
                    for (const LineReplacement& replacement : option.line_replacements(item)) {
                        paths.push_back(replacement.file);
                    }
                    break;
                case OptionMode::file_replace:
                    for (const FileCopy& copy : option.file_copies(item)) {
                        paths.push_back(copy.destination);
                    }
                    break;
                case OptionMode::unknown:
                    break;
            }
        });
}

// The choices file's lines; nothing when it did not exist, in which case an empty one is saved.
std::optional<TextList> load_or_create_choices(const std::filesystem::path& file) {
    if (!path_exists(file)) {
        create_empty_choices_file(file);
        return std::nullopt;
    }
    return load_text_list(file);
}

}  // namespace

void apply_mod_options(const ModContext& context, std::string_view mod_id) {
    require_plain_name("mod id", mod_id);
    const std::optional<TextList> choices = load_or_create_choices(context.choices_path());
    // Most mods of a batch have no choices: the catalog of every mod's options is read only for
    // those that have.
    if (choices && read_mod_choices(*choices, mod_id)) {
        apply_choices(context, mod_id, load_option_catalog(context.data), *choices, Variant::plain);
    }
}

void apply_xvm_options(const ModContext& context, std::string_view mod_id) {
    for (int page = 1; page <= k_max_xvm_pages; ++page) {
        const std::filesystem::path page_file = xvm_page_path(context.data, mod_id, page);
        if (!path_exists(page_file)) {
            continue;
        }
        const XvmPage catalog = load_xvm_page(page_file);
        if (const std::optional<TextList> choices =
                load_or_create_choices(xvm_choices_path(context.data, mod_id, page))) {
            apply_choices(context, mod_id, catalog.catalog, *choices, Variant::xvm);
        }
    }
}

void apply_options_after_install(const ModContext& context, std::string_view mod_id) {
    if (has_xvm_pages(context.data, mod_id)) {
        apply_xvm_options(context, mod_id);
    } else {
        apply_mod_options(context, mod_id);
    }
}

std::vector<std::string> paths_options_write(const ModContext& context, std::string_view mod_id) {
    require_plain_name("mod id", mod_id);
    std::vector<std::string> paths;
    if (!has_xvm_pages(context.data, mod_id)) {
        if (path_exists(context.choices_path())) {
            add_written_paths(mod_id, load_option_catalog(context.data),
                              load_text_list(context.choices_path()), paths);
        }
        return paths;
    }
    for (int page = 1; page <= k_max_xvm_pages; ++page) {
        const std::filesystem::path page_file = xvm_page_path(context.data, mod_id, page);
        const std::filesystem::path choices = xvm_choices_path(context.data, mod_id, page);
        if (path_exists(page_file) && path_exists(choices)) {
            add_written_paths(mod_id, load_xvm_page(page_file).catalog, load_text_list(choices),
                              paths);
        }
    }
    return paths;
}

}  // namespace vorlix
