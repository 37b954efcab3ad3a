#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/admin_view.h"
#include "core/text_list.h"

namespace vorlix {

struct AppState;

inline constexpr std::string_view k_new_news_catalog_message =
    "No exisiting File on Server. Created a clean one";

// The "news" tab's actions, each on the thread that runs the form's background work, through a
// session on the admin account (run_admin_action). Every name that becomes a server or a local
// file name (a language, a news file) must be a plain file name part; one that is not is refused
// before anything is sent. Nothing or false when it failed.

// The names of the files in news/, sorted, without a folder part whatever form the server's
// listing has.
std::optional<std::vector<std::string>> list_news_files(AppState& state, AdminView& view);

// Choosing a language: its catalog (UTF-8 lines) through admin\newscatalog.txt, or an empty one
// with k_new_news_catalog_message when the server has none.
std::optional<TextList> load_news_catalog(AppState& state, AdminView& view,
                                          const std::string& language);

// "upload catalog": the lines as news/infokatalog<language>.txt, in the code page; "OK".
bool upload_news_catalog(AppState& state, AdminView& view, const std::string& language,
                         const TextList& lines);

// "upload a new file": the file as news/<its name>; "OK uploaded <name>".
bool upload_news_file(AppState& state, AdminView& view, const std::filesystem::path& file);

// "Delete selected File on Server": news/<name>.
bool delete_news_file(AppState& state, AdminView& view, const std::string& name);

// One news entry added to the catalog of its language, under the first free number: the text as
// a UTF-8 file news/news_<language>_<number>.txt, the picture under its own name, and the catalog
// last, so no client reads an entry whose files are not there yet. A catalog of ten entries takes
// no more. The entry's number, or nothing.
struct NewsEntryDraft {
    std::string language;
    std::string title;
    TextList text;
    std::optional<std::filesystem::path> picture;
};
std::optional<int> add_news_entry(AppState& state, AdminView& view, const NewsEntryDraft& draft);

}  // namespace vorlix
