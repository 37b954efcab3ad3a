#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

// What the options panel shows of one mod.

// One radio group: an option of the catalog that has at least one item.
struct OptionGroup {
    int number = 0;                  // k, 1..10: the group's place on screen
    std::string caption;             // as read (8-bit text, decoded with the code page when shown)
    std::vector<std::string> items;  // decoded from UTF-8 (ill-formed bytes become U+FFFD)
    int default_choice = -1;         // the catalog's default; -1 when it names no item
    int selected = -1;  // the saved choice when the choices block has one, else the default
};

// One XVM page: tab n with the first line of <id>_XVM_<n>.txt as caption.
struct OptionPage {
    int number = 0;
    std::string caption;  // as read
    std::vector<OptionGroup> groups;
};

struct ModOptionsModel {
    // Whether the panel opens at all: the catalog (page 1 for an XVM mod) has a block for the mod.
    bool has_options = false;
    // Options of the main catalog, for a mod without XVM pages.
    std::vector<OptionGroup> groups;
    // For a mod with XVM pages (<id>_XVM_1.txt exists): each page file that exists, ascending.
    std::vector<OptionPage> pages;
};

// The groups of the mod's block in `catalog`, with the saved choices of the mod's block in
// `choices_file` where it has one.
std::vector<OptionGroup> load_option_groups(const TextList& catalog, const TextList& choices_file,
                                            std::string_view mod_id);

// For a mod without XVM pages the groups of the main option catalog with the profile's choices
// (`profile_choices`, the lines of OPT\<profile>.txt, empty when it does not exist); for a mod with
// XVM pages the pages, each with the choices of OPT\<id>_XVM_<n>.txt when that file exists. Throws
// vorlix::Error when a page or choices file cannot be read.
ModOptionsModel load_mod_options(const LocalData& data, const TextList& catalog,
                                 const TextList& profile_choices, std::string_view mod_id);

// The "save options" write: the mod's block of `choices_file` (OPT\<profile>.txt or
// OPT\<id>_XVM_<n>.txt) replaced by the groups' selections. Throws vorlix::Error.
void save_option_groups(const std::filesystem::path& choices_file, std::string_view mod_id,
                        const std::vector<OptionGroup>& groups);

}  // namespace vorlix
