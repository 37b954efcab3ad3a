#pragma once

#include <optional>
#include <string>

#include "mods/mod_verification.h"

namespace vorlix {

struct AppState;

namespace net {
class KeepAlive;
}

struct VerifyOutcome {
    VerifyResult found;
    // With a repair of damaged mods: what verifying them again found.
    std::optional<VerifyResult> after_repair;
    // A verification could not be done to its end.
    bool failed = false;
    // Whether every installed mod is whole now (after the repair, when there was one).
    bool whole() const;
};

// "verify" and "repair" of the mod editor and `vorlix-cli verify [--repair]`, on the calling
// thread (a worker of the front end's, with the editor's buttons off): verifies the installed
// mods of `profile` (verify_installed_mods) and logs what it found:
//   "INFO: Verify of installed Mods: <profile>"
//   "INFO: Verify: Mod <name> (<id>): <m> missing, <c> changed", then a line per file:
//   "INFO: Verify: missing <game file>", "INFO: Verify: changed <game file>",
//   "INFO: Verify: not in the mod cache <cache file>", and
//   "ERROR: Verify refused, outside the game's mod folders: <line>";
//   "INFO: Verify OK: <n> Mods, <f> files" or "INFO: Verify: <k> of <n> Mods not whole".
// With `repair`, each damaged mod is installed again (repair_mod, the keep-alive stopped
// meanwhile): "INFO: Repair: Mod <name> (<id>) from the cache" (or "... downloading"), then
// verified again: "INFO: Repair OK: Mod <name> (<id>): <m> missing and <c> changed files
// restored", or "ERROR: Repair: Mod <name> (<id>) is still not whole"; a failure is logged as
// "ERROR: Repair of Mod <name> (<id>): <error>" and the next mod follows. A verification that
// fails is logged as "ERROR: Verify: <error>" and counts as not whole.
VerifyOutcome verify_and_repair_mods(AppState& state, const std::string& profile, bool repair,
                                     net::KeepAlive& keep_alive, VerifyProgressView& view);

}  // namespace vorlix
