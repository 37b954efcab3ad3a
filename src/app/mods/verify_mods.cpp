/*
 * Verifies a profile's installed mods, logs the damage and, on request, repairs and verifies
 * again. verify_and_repair_mods drives a VerifyRun: the result of verify is the input of repair,
 * whose own result is kept beside the first one. An error in repairing one mod is logged and the
 * next mod follows, while an error that escapes either phase marks the whole outcome as failed.
 */
#include "app/mods/verify_mods.h"

#include <exception>
#include <vector>

#include "app/app_state.h"
#include "app/mods/mod_editing.h"
#include "core/parallel_tasks.h"
#include "mods/mod_repair.h"
#include "net/keep_alive.h"

namespace vorlix {
namespace {

// Holds the context, log and view that both phases share. The context is made once, so the repair
// works on the same profile that was verified.
class VerifyRun {
public:
    VerifyRun(AppState& state, const std::string& profile, VerifyProgressView& view)
        : m_state(state), m_context(mod_context(state, profile)), m_view(view) {}

    VerifyResult verify() {
        m_state.log.add_log_line("INFO: Verify of installed Mods: " + m_context.profile);
        VerifyResult found = verify_installed_mods(m_context, machine_workers(), m_view);
        for (const ModDamage& damage : found.damaged) {
            log_damage(damage);
        }
        if (found.damaged.empty()) {
            log("INFO: Verify OK: " + std::to_string(found.mods) + " Mods, " +
                std::to_string(found.files) + " files");
        } else {
            log("INFO: Verify: " + std::to_string(found.damaged.size()) + " of " +
                std::to_string(found.mods) + " Mods not whole");
        }
        return found;
    }

    // Takes the result of verify for the same run. The returned result covers only the mods that
    // were tried, not every installed one.
    VerifyResult repair(const VerifyResult& found, net::KeepAlive& keep_alive) {
        // The earlier state is remembered so that a keep-alive that was off before the repair is
        // not switched on by it.
        const bool keeping_alive = keep_alive.enabled();
        keep_alive.stop();
        std::vector<std::string> tried;
        m_view.begin_progress(found.damaged.size());
        for (const ModDamage& damage : found.damaged) {
            try {
                const RepairSource source = repair_mod(m_context, m_state.connections.main, damage);
                log("INFO: Repair: Mod " + label(damage.mod_id) +
                    (source == RepairSource::cache ? " from the cache" : " downloading"));
            } catch (const std::exception& error) {
                // Caught inside the loop, so one failing mod costs only its own repair. It still
                // enters the tried list below and is verified again.
                log("ERROR: Repair of Mod " + label(damage.mod_id) + ": " + error.what());
            }
            tried.push_back(damage.mod_id);
            m_view.set_progress(tried.size());
        }
        // Restarted before the second verification, so an error thrown there cannot leave the
        // keep-alive stopped.
        if (keeping_alive) {
            keep_alive.start();
        }
        VerifyResult after = verify_mods(m_context, tried, machine_workers(), m_view);
        for (const ModDamage& damage : found.damaged) {
            // The second verification decides success, not the absence of an error in repair_mod.
            // A mod that returned normally is still reported as not whole if damage remains.
            if (is_damaged(after, damage.mod_id)) {
                log("ERROR: Repair: Mod " + label(damage.mod_id) + " is still not whole");
            } else {
                // The counts come from the first verification: 2 missing and 1 changed then are
                // reported as 2 and 1 restored now.
                log("INFO: Repair OK: Mod " + label(damage.mod_id) + ": " +
                    std::to_string(damage.missing.size()) + " missing and " +
                    std::to_string(damage.changed.size()) + " changed files restored");
            }
        }
        return after;
    }

    void log(const std::string& line) { m_state.log.add_log_line(line); }

private:
    // Falls back to the bare id when the catalog gives no name, so a log line always identifies
    // the mod.
    std::string label(const std::string& mod_id) const {
        const std::string name = m_state.mod_catalog.lookup(mod_id, {}).name;
        return name.empty() ? mod_id : name + " (" + mod_id + ")";
    }

    static bool is_damaged(const VerifyResult& result, const std::string& mod_id) {
        for (const ModDamage& damage : result.damaged) {
            if (damage.mod_id == mod_id) {
                return true;
            }
        }
        return false;
    }

    // The entry is appended as it stands, without a separator, so it has to bring its own leading
    // one. The cache path in log_damage is built the same way.
    std::string game_file(const std::string& entry) const {
        return m_context.game_directory.string() + entry;
    }

    void log_damage(const ModDamage& damage) {
        log("INFO: Verify: Mod " + label(damage.mod_id) + ": " +
            std::to_string(damage.missing.size()) + " missing, " +
            std::to_string(damage.changed.size()) + " changed");
        for (const std::string& entry : damage.missing) {
            log("INFO: Verify: missing " + game_file(entry));
        }
        for (const std::string& entry : damage.changed) {
            log("INFO: Verify: changed " + game_file(entry));
        }
        for (const std::string& entry : damage.not_in_cache) {
            log("INFO: Verify: not in the mod cache " +
                m_context.cache_folder(damage.mod_id).string() + entry);
        }
        for (const std::string& line : damage.refused) {
            log("ERROR: Verify refused, outside the game's mod folders: " + line);
        }
    }

    AppState& m_state;
    const ModContext m_context;
    VerifyProgressView& m_view;
};

}  // namespace

bool VerifyOutcome::whole() const {
    // The later result wins: with 3 damaged mods found and none left after the repair, this is
    // true. A failed run is never whole, even though its lists may be empty.
    return !failed && (after_repair ? after_repair->damaged.empty() : found.damaged.empty());
}

VerifyOutcome verify_and_repair_mods(AppState& state, const std::string& profile, bool repair,
                                     net::KeepAlive& keep_alive, VerifyProgressView& view) {
    VerifyOutcome outcome;
    VerifyRun run(state, profile, view);
    try {
        outcome.found = run.verify();
        if (repair && !outcome.found.damaged.empty()) {
            // found is already stored in the outcome, so it survives when the repair throws;
            // after_repair then stays empty.
            outcome.after_repair = run.repair(outcome.found, keep_alive);
        }
    } catch (const std::exception& error) {
        run.log(std::string("ERROR: Verify: ") + error.what());
        outcome.failed = true;
    }
    return outcome;
}

}  // namespace vorlix
