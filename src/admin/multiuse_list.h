#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix::admin {

inline constexpr std::string_view k_multiuse_save_file = "Admin\\MultiUseLocalSave.txt";

// The form's MultiUse list as last saved, or nothing when it was never saved.
std::optional<TextList> load_multiuse_list(const LocalData& data);

// Each line names a file below a mod's folder (`res_mods\1.0\gui\a.xml`) that an upload copies
// into the mod's MultiUse.txt: a line that would leave that folder is refused here, before it can
// reach a path. Empty lines are allowed.
std::optional<std::string> multiuse_list_fault(const TextList& lines);

// Creates the admin work folder where missing. The list must have no fault.
void save_multiuse_list(const LocalData& data, const TextList& lines);

}  // namespace vorlix::admin
