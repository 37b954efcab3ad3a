#pragma once

#include <optional>

#include "mods/batch_install.h"

namespace vorlix {

namespace net {
class KeepAlive;
}

class ModEditing;

// The install button (also "save options" and Yes to the question at closing): the profile named
// in the field is saved and made current, then the marks are installed. The first phase runs on
// the user-interface thread, the second on a worker of the front end's choice (or in place);
// the editor, keep-alive and view outlive both.
class MarkedModsInstall {
public:
    MarkedModsInstall(ModEditing& editing, net::KeepAlive& keep_alive, BatchInstallView& view)
        : m_editing(editing), m_keep_alive(keep_alive), m_view(view) {}

    // The install button's phase. True when run_worker is to follow; false when nothing was
    // marked or the installation from the cache failed (the batch has ended then).
    bool start();
    // The download and install of the optional list, after a start that returned true. Throws
    // vorlix::Error when a step the batch does not guard fails.
    void run_worker();
    // Nothing is left marked: the batch completed (a batch that stopped at a failure leaves the
    // mods not yet installed marked).
    bool completed() const;

private:
    ModEditing& m_editing;
    net::KeepAlive& m_keep_alive;
    BatchInstallView& m_view;
    std::optional<BatchInstallSetup> m_setup;
};

// Both phases on the calling thread. True when the batch completed.
bool install_marked_mods(ModEditing& editing, net::KeepAlive& keep_alive, BatchInstallView& view);

}  // namespace vorlix
