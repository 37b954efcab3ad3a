#include "mods/mod_repair.h"

#include <cstdint>
#include <string>

#include "core/file_ops.h"
#include "mods/install_engine.h"
#include "mods/kept_options.h"
#include "net/ftp_connection.h"
#include "platform/error.h"

namespace vorlix {
namespace {

// Whether the cached archive and its cache can be installed as they are.
bool cache_serves(const ModContext& context, net::FtpConnection& connection,
                  const ModDamage& damage) {
    const long long cached =
        local_file_size(context.data.on_disk(context.archive_path(damage.mod_id)));
    if (!damage.not_in_cache.empty() || cached < 0 ||
        !is_folder(context.data.on_disk(context.cache_folder(damage.mod_id)))) {
        return false;
    }
    try {
        const std::int64_t server = connection.size(damage.mod_id + ".zip");
        return server < 0 || server == cached;
    } catch (const Error&) {
        // The server cannot tell: the cache is the best there is.
        return true;
    }
}

}  // namespace

RepairSource repair_mod(const ModContext& context, net::FtpConnection& connection,
                        const ModDamage& damage) {
    const std::string& mod_id = damage.mod_id;
    RepairSource source = RepairSource::cache;
    if (!cache_serves(context, connection, damage)) {
        source = RepairSource::download;
        fetch_mod_archive(context, connection, mod_id);
        // A refused line is never acted on, so such a list deletes nothing.
        if (damage.refused.empty()) {
            remove_mod_files_keep_list(context, mod_id);
        }
        discard_mod_cache(context, mod_id);
        unpack_mod_archive(context, mod_id);
    }
    install_mod_files(context, mod_id);
    apply_kept_options(context, mod_id);
    return source;
}

}  // namespace vorlix
