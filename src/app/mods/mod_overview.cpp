/*
 * Builds one row per readable catalog line, combining the server's restrictions with the profile's
 * installed-files lists to give each mod a state.
 */
#include "app/mods/mod_overview.h"

#include "app/app_state.h"
#include "app/mods/mod_editing.h"
#include "core/server_settings.h"
#include "mods/mod_catalog.h"

namespace vorlix {
std::vector<ModOverviewRow> mod_overview(AppState& state, const std::string& profile) {
    const ModRestrictions restrictions(parse_server_sections(state.server_settings));
    const ModContext context = mod_context(state, profile);
    std::vector<ModOverviewRow> rows;
    for (const std::string& line : state.mod_catalog) {
        const ModRecord record(line);
        if (!record.has_field(2)) {
            continue;
        }
        std::string mod_state = "-";
        // The server's ban is tested first, so a mod that is both disabled and installed shows as
        // "disabled". An empty profile never yields "installed".
        if (restrictions.is_disabled(record.id())) {
            mod_state = "disabled";
        } else if (!profile.empty() && has_installed_mod(context, record.id())) {
            mod_state = "installed";
        }
        rows.push_back({record.id(), record.category(), record.name(), std::move(mod_state)});
    }
    return rows;
}

}  // namespace vorlix
