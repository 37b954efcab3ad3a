#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "admin/skin_admin.h"
#include "core/text_list.h"

namespace vorlix {

inline constexpr std::string_view k_script_list_file = "Script List.txt";

// "download ALL Skins and make \"script\" List.txt" into `folder`: every catalog skin's archive
// fetched unless <folder>/<skin>.zip is there already, unpacked, its .wotmod unpacked, and the
// skins whose .wotmod carries res\scripts listed as "<country>/<class>/<skin>" in
// <folder>/Script List.txt, which keeps the lines of an earlier run. The failure of one skin is
// a line of the list and the run goes on. `progress` hears the catalog line reached and the
// number of lines. Returns the list.
TextList download_all_skins(const SkinAdminContext& context, const TextList& catalog,
                            const std::filesystem::path& folder,
                            const std::function<void(std::size_t, std::size_t)>& progress);

}  // namespace vorlix
