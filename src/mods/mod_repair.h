#pragma once

#include "mods/mod_context.h"
#include "mods/mod_verification.h"

namespace vorlix {

namespace net {
class FtpConnection;
}

enum class RepairSource { cache, download };

// Installs a mod that verification found damaged again. The cache serves when it holds every
// file the list names and ZIP\<id>.zip has the server's size (or the server cannot tell it);
// otherwise the archive is downloaded first and, once it is here, the files of the old list are
// taken out of the game (unless the list had refused lines) and the cache replaced by the new
// one. Then install_mod_files and apply_kept_options, so the player's choices are back as well.
// Throws vorlix::Error when the download or the installation fails: a failed transfer changes
// nothing; an archive that cannot be unpacked leaves the mod out of the game with its list kept,
// as a failed update does; a failed installation leaves nothing in the game that no list names.
RepairSource repair_mod(const ModContext& context, net::FtpConnection& connection,
                        const ModDamage& damage);

}  // namespace vorlix
