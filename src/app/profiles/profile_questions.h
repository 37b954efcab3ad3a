#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "profiles/start_screen.h"

namespace vorlix {

inline constexpr std::string_view k_delete_profile_caption = "Delete selected Profile";
inline constexpr std::string_view k_custom_config_caption =
    "create a custom config of this profile";

// The question before "Delete selected Profile": what goes with the profile, and the mods that
// leave the game when it is the one in the game.
std::string delete_profile_question(std::string_view profile, bool in_game);

// The question before "create a custom config of this profile", naming what it replaces: the
// preset profile when listed (deleted and rebuilt from the server) and the custom profile when
// listed (the preset's mods and options written over its own). Nothing when neither is listed.
std::optional<std::string> custom_config_question(const PresetProfile& preset, bool preset_listed,
                                                  bool custom_listed);

}  // namespace vorlix
