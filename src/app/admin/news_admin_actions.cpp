#include "app/admin/news_admin_actions.h"

#include <algorithm>

#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "mods/mod_context.h"
#include "platform/ascii.h"
#include "platform/error.h"
#include "support/news_catalog.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_news_folder = "news";
constexpr std::string_view k_catalog_copy = "Admin\\newscatalog.txt";
constexpr std::string_view k_entry_text_copy = "Admin\\newsentry.txt";

std::string news_file(const std::string& name) {
    return std::string(k_news_folder) + "/" + name;
}

// The catalog's lines when the server has it, else nothing.
std::optional<TextList> fetch_catalog(AdminSession& session, const LocalData& data,
                                      const std::string& language) {
    require_plain_name("language name", language);
    const std::string name = news_catalog_server_name(language);
    if (session.connection().size(name) < 0) {
        return std::nullopt;
    }
    data.create_admin_folder();
    const fs::path copy = data.path(k_catalog_copy);
    session.connection().get(name, copy);
    return load_marked_text_list(copy, data.code_page());
}

void store_catalog(AdminSession& session, const LocalData& data, const std::string& language,
                   const TextList& lines) {
    require_plain_name("language name", language);
    data.create_admin_folder();
    const fs::path copy = data.path(k_catalog_copy);
    save_text_list(copy, lines, data.code_page());
    session.replace_file(copy, news_catalog_server_name(language));
}

}  // namespace

std::optional<std::vector<std::string>> list_news_files(AppState& state, AdminView& view) {
    std::optional<std::vector<std::string>> names;
    run_admin_action(state, view, [&](AdminSession& session) {
        std::vector<std::string> bare;
        for (const std::string& listed : session.connection().list(std::string(k_news_folder))) {
            const std::size_t slash = listed.find_last_of("/\\");
            bare.push_back(slash == std::string::npos ? listed : listed.substr(slash + 1));
        }
        std::sort(bare.begin(), bare.end());
        names = std::move(bare);
    });
    return names;
}

std::optional<TextList> load_news_catalog(AppState& state, AdminView& view,
                                          const std::string& language) {
    std::optional<TextList> catalog;
    bool missing = false;
    run_admin_action(state, view, [&](AdminSession& session) {
        catalog = fetch_catalog(session, state.data, language);
        missing = !catalog;
        if (missing) {
            catalog = TextList{};
        }
    });
    if (missing) {
        view.show_message(std::string(k_new_news_catalog_message));
    }
    return catalog;
}

bool upload_news_catalog(AppState& state, AdminView& view, const std::string& language,
                         const TextList& lines) {
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        store_catalog(session, state.data, language, lines);
    });
    if (done) {
        view.show_message("OK");
    }
    return done;
}

bool upload_news_file(AppState& state, AdminView& view, const fs::path& file) {
    const std::string name = file.filename().string();
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        require_plain_name("news file name", name);
        session.replace_file(file, news_file(name));
    });
    if (done) {
        view.show_message("OK uploaded " + name);
    }
    return done;
}

bool delete_news_file(AppState& state, AdminView& view, const std::string& name) {
    return run_admin_action(state, view, [&](AdminSession& session) {
        require_plain_name("news file name", name);
        session.connection().delete_file(news_file(name));
    });
}

std::optional<int> add_news_entry(AppState& state, AdminView& view, const NewsEntryDraft& draft) {
    std::optional<int> added;
    run_admin_action(state, view, [&](AdminSession& session) {
        if (draft.title.find_first_of("\r\n") != std::string::npos) {
            throw Error("a news title stays on one line");
        }
        TextList catalog = fetch_catalog(session, state.data, draft.language).value_or(TextList{});
        const std::optional<int> number = free_news_number(catalog);
        if (!number) {
            throw Error("the news catalog of " + draft.language + " holds " +
                        std::to_string(k_max_news_entries) + " entries already");
        }
        NewsEntry entry{
            *number, draft.title,
            "news_" + ascii_lower(draft.language) + "_" + std::to_string(*number) + ".txt",
            std::nullopt, std::nullopt};
        if (draft.picture) {
            entry.first_picture = draft.picture->filename().string();
            require_plain_name("news picture name", *entry.first_picture);
        }
        append_news_entry(catalog, entry);
        // The catalog must take the title before any file goes up.
        if (const auto problem = state.data.code_page().storage_problem(draft.title)) {
            throw Error(*problem);
        }
        const fs::path text_copy = state.data.path(k_entry_text_copy);
        state.data.create_admin_folder();
        save_file_bytes(text_copy, join_lines(draft.text));
        session.replace_file(text_copy, news_file(entry.text_file));
        delete_file_if_exists(text_copy);
        if (draft.picture) {
            session.replace_file(*draft.picture, news_file(*entry.first_picture));
        }
        store_catalog(session, state.data, draft.language, catalog);
        added = *number;
    });
    if (added) {
        view.show_message("OK");
    }
    return added;
}

}  // namespace vorlix
