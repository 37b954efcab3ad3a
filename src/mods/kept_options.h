#pragma once

#include <string_view>

#include "mods/mod_context.h"

namespace vorlix {

// Drops the mod's stored choices that its options no longer offer: the option, or the chosen
// item, is gone from optionenkatalog.txt (for the profile's choices) or from the XVM page (for
// that page's choices). Each is logged as "INFO: Mod <id>: the choice <index> of option <k> is no
// longer offered and is dropped" (with " (XVM page <n>)" after the id for a page); the other
// choices stay. A block holding a choice that is not a number is left alone, for applying it to
// report. Nothing is written when nothing is dropped. Throws vorlix::Error when a file cannot be
// read or written.
void drop_choices_not_offered(const ModContext& context, std::string_view mod_id);

// After a mod was installed again (an update at start-up, a missed mod coming back, a profile
// switch, a repair): drop_choices_not_offered, then the choices applied as after every
// installation, its XVM pages' when it has pages (apply_xvm_options), the profile's otherwise
// (apply_mod_options), so that fresh files carry what the player chose. Throws like those.
void apply_kept_options(const ModContext& context, std::string_view mod_id);

}  // namespace vorlix
