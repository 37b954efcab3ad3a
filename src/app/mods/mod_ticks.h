#pragma once

#include <string>
#include <vector>

namespace vorlix {

namespace net {
class KeepAlive;
}

class BatchInstallView;
class ModEditing;

// Ticks the mod on as a click on its check box does; an options panel that option mode 0 opens
// is saved as it was filled. True when the editor accepted it: the item is ticked afterwards (an
// installed or marked mod is ticked already and stays so). Messages go to the editor's view.
bool tick_mod_on(ModEditing& editing, const std::string& mod_id);

// Ticks each mod on in order, then presses install (the batch to its end). True when every tick
// was accepted and the batch completed; a failure is shown as a message and the next id goes on.
// The profile list and the local settings are written once, before the install starts.
bool tick_and_install_mods(ModEditing& editing, net::KeepAlive& keep_alive,
                           BatchInstallView& batch_view, const std::vector<std::string>& ids);

// Unticks each mod, which removes an installed one and drops a marked one. True when every mod
// was found and none is left installed ("The mod <id> is still installed": the removal logged
// what it could not delete and the list stays for another try). The profile list and the local
// settings are written once, after the last mod.
bool untick_mods(ModEditing& editing, const std::vector<std::string>& ids);

}  // namespace vorlix
