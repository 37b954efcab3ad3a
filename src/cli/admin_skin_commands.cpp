/*
 * Checks and runs the console's skin and language administration. Both entry points use one
 * parser, which holds the words and options against a table of forms and throws UsageError before
 * anything is done. Running then requires admin mode and hands the parsed line to the skin or the
 * language branch. The branches work on the session's AppState, report through a ConsoleAdminView,
 * and signal failure by returning false or throwing Error; either one becomes the failed exit
 * status.
 */
#include "cli/admin_skin_commands.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "app/admin/language_editor_actions.h"
#include "app/admin/skin_admin_actions.h"
#include "cli/command_line.h"
#include "cli/console_admin_view.h"
#include "core/paths.h"
#include "platform/error.h"
#include "skins/skin_catalog.h"
#include "skins/skin_tables.h"

namespace vorlix::cli {
namespace {

using Arguments = std::vector<std::string>;

// "admin skin|language ACTION WORD... [--option VALUE]...".
struct SkinLine {
    std::string what;
    std::string action;
    std::vector<std::string> words;
    std::map<std::string, std::string, std::less<>> options;
};

// What one action accepts: the exact number of plain words, the options that must be present and
// those that may be.
struct Form {
    std::size_t words;
    std::vector<std::string_view> required;
    std::vector<std::string_view> optional;
};

// Built once, on the first call. The string_views in the forms point at string literals, so they
// stay valid for the whole run.
const std::map<std::string, Form, std::less<>>& skin_forms() {
    static const std::map<std::string, Form, std::less<>> forms = {
        {"add", {1, {"--country", "--class", "--tank", "--name"}, {"--media"}}},
        {"delete", {1, {}, {}}},
        {"rename", {2, {}, {}}},
        {"accept", {1, {"--country", "--class", "--tank"}, {}}},
    };
    return forms;
}

const std::map<std::string, Form, std::less<>>& language_forms() {
    static const std::map<std::string, Form, std::less<>> forms = {
        {"missing", {1, {}, {}}},
        {"set", {3, {}, {}}},
    };
    return forms;
}

bool listed(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Takes the line without "admin": {"skin", "rename", "A", "B"} gives what "skin", action "rename"
// and words {"A", "B"}. Later code indexes words and calls options.at() without checks, relying on
// the form being met here.
SkinLine parse_skin_line(const Arguments& arguments) {
    if (arguments.size() < 2) {
        throw UsageError("admin " + (arguments.empty() ? std::string("skin") : arguments[0]) +
                         " needs an action");
    }
    SkinLine line{arguments[0], arguments[1], {}, {}};
    // Any first word but "skin" is looked up among the language forms, so the caller decides which
    // words get this far.
    const auto& forms = line.what == "skin" ? skin_forms() : language_forms();
    const auto form = forms.find(line.action);
    if (form == forms.end()) {
        throw UsageError("admin " + line.what + " has no action " + line.action);
    }
    const std::string prefix = "admin " + line.what + " " + line.action + ": ";
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // A plain word can't begin with "--", wherever it stands; options and words may be mixed
        // in any order.
        if (!word.starts_with("--")) {
            line.words.push_back(word);
        } else if (!listed(form->second.required, word) && !listed(form->second.optional, word)) {
            throw UsageError(prefix + "unknown argument " + word);
        } else if (i + 1 >= arguments.size()) {
            throw UsageError(prefix + word + " needs a value");
        } else {
            // The value is taken unread, so it may begin with "--" itself. An option given twice
            // keeps its last value.
            line.options[word] = arguments[++i];
        }
    }
    // Only known once the whole line is read, since the options come in any order.
    const bool options_given =
        std::all_of(form->second.required.begin(), form->second.required.end(),
                    [&](std::string_view option) { return line.options.contains(option); });
    if (line.words.size() != form->second.words || !options_given) {
        throw UsageError(prefix + "wrong arguments");
    }
    return line;
}

// A country or class given as its index or its caption ("USA", "medium").
template <std::size_t N>
std::size_t table_index(const std::array<std::string_view, N>& table, const std::string& given,
                        std::string_view what) {
    // An index is tried before the captions; these are compared with both sides folded. A miss
    // throws Error, not UsageError, so it shows up when the command runs and not in the usage
    // check.
    if (const std::optional<std::size_t> index = parse_table_index(given, N)) {
        return *index;
    }
    for (std::size_t index = 0; index < N; ++index) {
        if (fold_path_case(table[index]) == fold_path_case(given)) {
            return index;
        }
    }
    throw Error("no skin " + std::string(what) + " " + given);
}

// Only for "add" and "accept", whose forms require both options; at() would throw for the others.
SkinFolder folder_of(const SkinLine& line) {
    return {table_index(k_skin_countries, line.options.at("--country"), "country"),
            table_index(k_skin_classes, line.options.at("--class"), "class")};
}

// The last catalog record of a skin: its folder and tank.
SkinRecord catalog_record(const AppState& state, const std::string& skin) {
    // A skin may have several records; the last one counts. Checking both indexes here is what
    // lets folder_of dereference them.
    const std::vector<SkinRecord> records = records_of_skin(state.skin_catalog, skin);
    if (records.empty() || !records.back().country_index() || !records.back().class_index()) {
        throw Error("No skin named " + skin + " in the skin catalog");
    }
    return records.back();
}

SkinFolder folder_of(const SkinRecord& record) {
    return {*record.country_index(), *record.class_index()};
}

// "add" and "accept" take the folder from the options, while "delete" and "rename" look it up in
// the catalog by the skin's name.
bool run_skin_action(CliSession& session, const SkinLine& line) {
    AppState& state = session.state();
    ConsoleAdminView view(session);
    if (line.action == "add") {
        const SkinFolder folder = folder_of(line);
        SkinArchiveUpload upload{line.words[0], folder, line.options.at("--tank")};
        upload.base_name = line.options.at("--name");
        // The media follow only after a successful upload. If they then fail, the command fails
        // although the skin itself has been uploaded.
        if (!admin_upload_skin(state, view, upload, true)) {
            return false;
        }
        const auto media = line.options.find("--media");
        if (media == line.options.end()) {
            return true;
        }
        // The media go under the name made from tank and base name, not under the archive's file
        // name.
        const std::string skin = admin_skin_name(upload.tank, upload.base_name);
        return run_skin_admin_action(state, view, false, [&](const SkinAdminContext& context) {
            upload_skin_media(context, skin_media_of_folder(context, media->second, skin));
        });
    }
    if (line.action == "accept") {
        return admin_accept_user_skin(
            state, view, {line.words[0], folder_of(line), line.options.at("--tank")}, true);
    }
    const SkinRecord record = catalog_record(state, line.words[0]);
    if (line.action == "delete") {
        return admin_delete_skin(state, view,
                                 {folder_of(record), record.tank_name, record.skin_name}, true);
    }
    // The same folder is passed as old and new place, so only the name changes.
    return admin_rename_skin(
        state, view,
        {folder_of(record), record.skin_name, folder_of(record), record.tank_name, line.words[1]});
}

bool run_language_action(CliSession& session, const SkinLine& line) {
    AppState& state = session.state();
    ConsoleAdminView view(session);
    const std::string& language = line.words[0];
    if (line.action == "set") {
        // An empty argument still counts as a word, so `set L KEY ""` passes the parser and has to
        // be stopped here.
        if (line.words[2].empty()) {
            throw Error("the translation is empty: nothing to save");
        }
        return save_language_string(state, view, language, line.words[1], line.words[2]);
    }
    // The editor is opened before its content is loaded; when either step fails, nothing is
    // listed.
    if (!open_language_editor(state, view)) {
        return false;
    }
    const std::optional<LanguageEditorContent> content =
        load_language_editor(state, view, language);
    if (!content) {
        return false;
    }
    std::cout << "Missing Strings of: " << language << "\n";
    for (const std::string& key : content->keys.missing) {
        std::cout << key << "\t" << content->german_text(key) << "\n";
    }
    return true;
}

}  // namespace

// The parsed line is dropped; only the UsageError matters. Country, class and skin names aren't
// looked up yet.
void check_admin_skin_usage(const Arguments& arguments) {
    parse_skin_line(arguments);
}

int run_admin_skin_command(CliSession& session, const Arguments& arguments) {
    // Parsed outside the try block, so a UsageError goes on to the caller instead of becoming a
    // failed status.
    const SkinLine line = parse_skin_line(arguments);
    if (!session.state().mode.admin) {
        session.show_message(
            "admin commands need admin mode: ADMIN.txt in the data folder "
            "holding the admin code of vorlix.ini");
        return k_failed;
    }
    try {
        const bool done = line.what == "skin" ? run_skin_action(session, line)
                                              : run_language_action(session, line);
        return done ? k_done : k_failed;
    } catch (const Error& error) {
        session.show_message(error.what());
        return k_failed;
    }
}

}  // namespace vorlix::cli
