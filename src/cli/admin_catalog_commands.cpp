#include "cli/admin_catalog_commands.h"

#include <filesystem>

#include "app/admin/cats_actions.h"
#include "cli/command_line.h"
#include "cli/console_admin_view.h"
#include "core/server_settings.h"

namespace vorlix::cli {
namespace {

std::vector<std::string> values_after_set(const std::vector<std::string>& arguments) {
    return {arguments.begin() + 2, arguments.end()};
}

// The --main, --single and --columns values of a checked `admin categories set` line; the
// columns stay as the server has them when not given.
admin::CategoryEdit category_edit(const std::vector<std::string>& values,
                                  std::string current_columns) {
    admin::CategoryEdit edit;
    edit.columns = std::move(current_columns);
    std::vector<std::string>* list = nullptr;
    for (std::size_t index = 0; index < values.size(); ++index) {
        const std::string& value = values[index];
        if (value == "--main") {
            list = &edit.main;
        } else if (value == "--single") {
            list = &edit.single;
        } else if (value == "--columns") {
            edit.columns = values.at(++index);
            list = nullptr;
        } else {
            list->push_back(value);
        }
    }
    return edit;
}

void check_categories_values(const std::vector<std::string>& values) {
    if (values.empty() || values[0] != "--main") {
        throw UsageError("admin categories set needs --main KEY...");
    }
    bool keys = false;
    for (std::size_t index = 0; index < values.size(); ++index) {
        const std::string& value = values[index];
        if (value == "--main" || value == "--single") {
            keys = true;
        } else if (value == "--columns") {
            if (index + 1 >= values.size()) {
                throw UsageError("--columns needs a value");
            }
            ++index;
            keys = false;
        } else if (value.starts_with("--") || !keys) {
            throw UsageError("admin categories set: unexpected " + value);
        }
    }
}

}  // namespace

void check_admin_catalog_usage(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments[1] != "set") {
        throw UsageError("admin needs mod, or disabled, categories, multiuse or xvm and then set");
    }
    const std::string& list = arguments[0];
    const std::vector<std::string> values = values_after_set(arguments);
    if (list == "categories") {
        check_categories_values(values);
    } else if (list == "disabled" || list == "multiuse" || list == "xvm") {
        if (values.empty()) {
            throw UsageError("admin " + list + " set needs at least one value");
        }
    } else {
        throw UsageError("unknown admin list " + list);
    }
}

int run_admin_catalog_command(CliSession& session, const std::vector<std::string>& arguments) {
    AppState& state = session.state();
    ConsoleAdminView view(session);
    const std::string& list = arguments[0];
    const std::vector<std::string> values = values_after_set(arguments);
    const bool saved = save_through_admin_session(state, view, [&](const AdminTarget& target) {
        bool done = false;
        if (list == "disabled") {
            done = save_disabled_mods(state, target, values, view);
        } else if (list == "multiuse") {
            done = save_multiuse(state, values, view);
        } else if (list == "xvm") {
            std::vector<std::string> names;
            done = true;
            for (const std::string& file : values) {
                done = done && save_xvm_option_files(state, target, names,
                                                     std::filesystem::path(file), view);
            }
        } else {
            std::string columns;
            if (state.mode.admin) {
                columns = load_categories(state.server_settings).columns_text;
            }
            done = save_categories(state, target, category_edit(values, columns), view);
        }
        return done;
    });
    return saved ? k_done : k_failed;
}

}  // namespace vorlix::cli
