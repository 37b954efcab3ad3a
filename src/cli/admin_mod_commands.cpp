#include "cli/admin_mod_commands.h"

#include <iostream>

#include "admin/mod_catalog_changes.h"
#include "app/admin/mod_admin_actions.h"
#include "cli/command_line.h"
#include "cli/console_admin_view.h"
#include "core/file_ops.h"
#include "core/text_list.h"
#include "platform/error.h"

namespace vorlix::cli {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

constexpr std::string_view k_folder_option = "--folder";
constexpr std::string_view k_multi_use_list = "MultiUse.txt";

struct AdminLine {
    std::string action;
    std::vector<std::string> words;
    std::string folder;
    std::string name;
    std::string category;
    bool all = false;
};

UsageError usage(const std::string& text) {
    return UsageError("admin mod " + text);
}

// "admin mod ACTION ...": the words after the action, with --folder, --name and --category taken
// out; --all only for version.
AdminLine parse_admin_line(const Arguments& arguments) {
    if (arguments.size() < 2 || arguments[0] != "mod") {
        throw UsageError("admin needs mod and an action");
    }
    AdminLine line;
    line.action = arguments[1];
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        std::string* value = word == k_folder_option ? &line.folder
                             : word == "--name"      ? &line.name
                             : word == "--category"  ? &line.category
                                                     : nullptr;
        if (value) {
            if (i + 1 >= arguments.size()) {
                throw usage(line.action + ": " + word + " needs a value");
            }
            *value = arguments[++i];
        } else if (word == "--all") {
            line.all = true;
        } else if (word.starts_with("--")) {
            throw usage(line.action + ": unknown argument " + word);
        } else {
            line.words.push_back(word);
        }
    }
    const auto need = [&](std::size_t words, bool folder, bool name_and_category = false) {
        if (line.words.size() != words || folder != !line.folder.empty() ||
            name_and_category != !line.name.empty() ||
            name_and_category != !line.category.empty()) {
            throw usage(line.action + ": wrong arguments");
        }
    };
    if (line.action == "add") {
        need(0, true, true);
    } else if (line.action == "update" || line.action == "media") {
        need(1, true);
    } else if (line.action == "rename" || line.action == "move") {
        need(2, false);
    } else if (line.action == "delete") {
        need(1, false);
    } else if (line.action == "version") {
        need(line.all ? 2 : 3, false);
    } else {
        throw usage("has no action " + line.action);
    }
    if (line.action != "version" && line.all) {
        throw usage(line.action + ": unknown argument --all");
    }
    return line;
}

// The MultiUse list of a mod folder given on the command line, and the folder's mod parts
// copied into the work folder; nothing else of the folder goes into the archive.
std::vector<std::string> copy_mod_folder(const fs::path& from, const fs::path& to) {
    if (!is_folder(from)) {
        throw Error("no folder " + from.string());
    }
    delete_tree(to);
    for (const std::string_view part : {"mods", "res_mods", "VX_Files"}) {
        create_folder(to / std::string(part));
        if (is_folder(from / std::string(part))) {
            copy_tree(from / std::string(part), to / std::string(part));
        }
    }
    const fs::path multi_use = from / std::string(k_multi_use_list);
    return is_file(multi_use) ? load_text_list(multi_use, ByteOrderMark::drop) : TextList{};
}

void run_action(const AdminLine& line, const ModAdminContext& context) {
    if (line.action == "add") {
        require_record_field("mod name", line.name);
        require_server_category(context, line.category);
        const std::string id = claim_mod_id(context);
        std::cout << id << '\n';
        try {
            const fs::path folder = prepare_new_mod_folder(context, id);
            const std::vector<std::string> multi_use = copy_mod_folder(line.folder, folder);
            upload_new_mod(context, id, line.name, line.category, multi_use);
        } catch (...) {
            abort_mod_work(context, id);
            throw;
        }
        return;
    }
    const std::string& id = line.all ? std::string() : line.words.at(0);
    if (!line.all) {
        require_mod_id(id);
    }
    if (line.action == "update") {
        const std::vector<std::string> multi_use =
            copy_mod_folder(line.folder, admin_mod_folder(context.data, id));
        reupload_mod_files(context, id, multi_use);
    } else if (line.action == "media") {
        const fs::path media = admin_media_folder(context.data);
        delete_tree(media);
        copy_tree(line.folder, media);
        upload_media_files(context, id, false);
    } else if (line.action == "rename" || line.action == "move") {
        const CatalogEntry entry = find_catalog_entry(fetch_server_catalog(context), id);
        if (entry.name.empty()) {
            throw Error("mod " + id + " is not in the catalog");
        }
        if (line.action == "move") {
            require_server_category(context, line.words[1]);
        }
        change_mod_name_and_category(context, id,
                                     line.action == "rename" ? line.words[1] : entry.name,
                                     line.action == "move" ? line.words[1] : entry.category);
    } else if (line.action == "delete") {
        delete_mod(context, id);
    } else if (line.all) {
        change_game_version_of_all(context, catalog_mod_ids(fetch_server_catalog(context)),
                                   line.words[0], line.words[1]);
    } else {
        change_game_version(context, id, line.words[1], line.words[2]);
    }
}

}  // namespace

void check_admin_usage(const Arguments& arguments) {
    parse_admin_line(arguments);
}

int run_admin_command(CliSession& session, const Arguments& arguments) {
    const AdminLine line = parse_admin_line(arguments);
    if (!session.state().mode.admin) {
        session.show_message(
            "admin commands need admin mode: ADMIN.txt in the data folder "
            "holding the admin code of vorlix.ini");
        return k_failed;
    }
    ConsoleAdminView view(session);
    return run_mod_admin_action(session.state(), view, true,
                                [&](const ModAdminContext& context) { run_action(line, context); })
               ? k_done
               : k_failed;
}

}  // namespace vorlix::cli
