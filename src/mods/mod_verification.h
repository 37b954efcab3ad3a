#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mods/mod_context.h"

namespace vorlix {

// What verification found wrong with one installed mod; every entry as its installed-files list
// spells it.
struct ModDamage {
    std::string mod_id;
    // No file in the game there.
    std::vector<std::string> missing;
    // The game's file holds other bytes than the installation and the mod's options write.
    std::vector<std::string> changed;
    // The mod cache FILES\<id>\ lacks the file (or is gone): what belongs in the game cannot be
    // told, and a repair needs the archive again.
    std::vector<std::string> not_in_cache;
    // Lines that name no file below the game's mods or res_mods folder: nothing was read for them.
    std::vector<std::string> refused;
};

struct VerifyResult {
    std::size_t mods = 0;
    std::size_t files = 0;
    // The mods with anything to report, by id.
    std::vector<ModDamage> damaged;
};

// The progress of a verification (in files) or a repair (in mods), for a bar: steps on the
// calling thread.
class VerifyProgressView {
public:
    virtual ~VerifyProgressView() = default;
    virtual void begin_progress(std::size_t maximum) = 0;
    virtual void set_progress(std::size_t position) = 0;
};

// Compares the installed-files lists of the context's profile (every inf_active\<profile>\<id>.txt)
// with the game directory and the mod cache: each listed game file must hold the bytes of
// FILES\<id>\<entry>, or, for a file that the mod's chosen options write, the bytes that applying
// them to the cache's files gives (worked out in a scratch folder of the data folder, never in the
// game). Sizes are compared first and bytes only of files of equal size, on up to `workers`
// threads; names are found without regard to letter case. A list is outside input: a line that
// does not lead below the game's mods or res_mods folder is refused, and nothing is read for it.
// Options that fail to apply are logged ("ERROR: Verify: options of Mod <id>: <error>") and
// compared as far as they went. Writes nothing but the scratch folder, which it deletes again.
// No profile means nothing installed. Throws vorlix::Error when a list or a file cannot be read.
VerifyResult verify_installed_mods(const ModContext& context, std::size_t workers,
                                   VerifyProgressView& view);

// The same for the named mods of the profile only.
VerifyResult verify_mods(const ModContext& context, const std::vector<std::string>& mod_ids,
                         std::size_t workers, VerifyProgressView& view);

}  // namespace vorlix
