#include "mods/parallel_install.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/parallel_tasks.h"
#include "core/paths.h"
#include "mods/install_engine.h"
#include "mods/mod_installation.h"
#include "platform/atomic_file.h"

namespace vorlix {
namespace {

// Files per task: a task per file would spend more on taking turns than on small files.
constexpr std::size_t k_files_per_task = 32;

struct FileRef {
    std::size_t mod;
    std::size_t copy;
};

// The mods [begin, end) of one batch, whose options write nothing into the game except perhaps
// the last one's.
class SegmentInstall {
public:
    SegmentInstall(const ModContext& context, PathResolver& game, std::size_t workers)
        : m_context(context), m_game(game), m_workers(workers) {}

    // The number of mods installed; m_error holds why the next one was not.
    std::size_t run(const std::vector<std::string>& mod_ids, std::size_t begin, std::size_t end) {
        prepare(mod_ids, begin, end);
        m_failed_mod = m_mods.size();
        std::vector<FileRef> alone;
        std::vector<std::vector<std::size_t>> shared(m_mods.size());
        sort_out_shared_files(alone, shared);
        copy_alone(alone);
        copy_shared_in_order(shared);
        save_lists();
        return m_failed_mod;
    }

    // After a failure: the created files of the failed mod and of every mod after it go.
    void take_out_failed() {
        for (std::size_t mod = m_mods.size(); mod-- > m_failed_mod;) {
            m_mods[mod].take_out_created_files();
        }
        m_game.forget_folder(m_game.base());
    }

    std::exception_ptr error() const { return m_error; }

private:
    // The caches are read on the workers; the copies are planned through the one game resolver in
    // batch order, so that a later mod's copy of a file counts it as there before.
    void prepare(const std::vector<std::string>& mod_ids, std::size_t begin, std::size_t end) {
        std::vector<std::optional<CachedModFiles>> caches(end - begin);
        std::vector<std::exception_ptr> read_errors(end - begin);
        run_in_parallel(end - begin, m_workers, [&](std::size_t i) {
            try {
                caches[i] = read_mod_cache(m_context, mod_ids[begin + i]);
            } catch (...) {
                read_errors[i] = std::current_exception();
            }
        });
        m_mods.reserve(end - begin);
        for (std::size_t i = 0; i < end - begin; ++i) {
            try {
                if (read_errors[i]) {
                    std::rethrow_exception(read_errors[i]);
                }
                m_mods.emplace_back(m_context, mod_ids[begin + i], *caches[i], m_game);
            } catch (...) {
                m_error = std::current_exception();
                return;
            }
            // Planned: the read tree is not needed any more.
            caches[i].reset();
        }
    }

    // A file that one copy alone writes can go at any time; the others (two mods, or case twins
    // in one cache) go in batch order.
    void sort_out_shared_files(std::vector<FileRef>& alone,
                               std::vector<std::vector<std::size_t>>& shared) const {
        std::unordered_map<std::string, int> writers;
        for (const ModInstallation& mod : m_mods) {
            for (const PlannedFileCopy& copy : mod.copies()) {
                ++writers[copy.target.native()];
            }
        }
        for (std::size_t mod = 0; mod < m_mods.size(); ++mod) {
            const std::vector<PlannedFileCopy>& copies = m_mods[mod].copies();
            for (std::size_t copy = 0; copy < copies.size(); ++copy) {
                if (writers[copies[copy].target.native()] == 1) {
                    alone.push_back({mod, copy});
                } else {
                    shared[mod].push_back(copy);
                }
            }
        }
    }

    void copy_alone(const std::vector<FileRef>& alone) {
        std::atomic<std::size_t> failed{m_failed_mod};
        std::mutex error_turn;
        const std::size_t tasks = (alone.size() + k_files_per_task - 1) / k_files_per_task;
        run_in_parallel(tasks, m_workers, [&](std::size_t task) {
            const std::size_t last = std::min(alone.size(), (task + 1) * k_files_per_task);
            for (std::size_t i = task * k_files_per_task; i < last; ++i) {
                // The files of a mod at or after a failed one would only be taken out again.
                if (alone[i].mod >= failed) {
                    continue;
                }
                try {
                    m_mods[alone[i].mod].copy_file(alone[i].copy);
                } catch (...) {
                    const std::lock_guard turn(error_turn);
                    if (alone[i].mod < failed) {
                        failed = alone[i].mod;
                        m_error = std::current_exception();
                    }
                }
            }
        });
        m_failed_mod = failed;
    }

    void copy_shared_in_order(const std::vector<std::vector<std::size_t>>& shared) {
        for (std::size_t mod = 0; mod < m_failed_mod; ++mod) {
            try {
                for (const std::size_t copy : shared[mod]) {
                    m_mods[mod].copy_file(copy);
                }
            } catch (...) {
                m_failed_mod = mod;
                m_error = std::current_exception();
            }
        }
    }

    // In batch order, so that a list that cannot be written stops the batch where a loop would;
    // flushed to disk together.
    void save_lists() {
        platform::AtomicWriteBatch lists;
        std::size_t written = 0;
        for (; written < m_failed_mod; ++written) {
            try {
                m_mods[written].save_list(lists);
            } catch (...) {
                m_error = std::current_exception();
                break;
            }
        }
        std::exception_ptr commit_error;
        const std::size_t saved = lists.commit(commit_error);
        if (saved < written) {
            m_error = commit_error;
        }
        m_failed_mod = saved;
    }

    const ModContext& m_context;
    PathResolver& m_game;
    std::size_t m_workers;
    std::vector<ModInstallation> m_mods;
    std::size_t m_failed_mod = 0;
    std::exception_ptr m_error;
};

}  // namespace

void install_mods_in_parallel(const ModContext& context, const std::vector<std::string>& mod_ids,
                              PathResolver& game, std::size_t workers,
                              const std::function<void(std::size_t)>& after_installed) {
    if (workers <= 1) {
        for (std::size_t i = 0; i < mod_ids.size(); ++i) {
            install_mod_files(context, mod_ids[i], game);
            after_installed(i);
        }
        return;
    }
    for (std::size_t begin = 0; begin < mod_ids.size();) {
        std::size_t end = begin;
        while (end + 1 < mod_ids.size() && !options_may_write_game(context, mod_ids[end])) {
            ++end;
        }
        ++end;
        SegmentInstall segment(context, game, workers);
        const std::size_t installed = segment.run(mod_ids, begin, end);
        // The mods before a failed one have no options that write, so theirs may run before the
        // failed one's files are taken out, in the order a loop would log them.
        for (std::size_t i = begin; i < begin + installed; ++i) {
            after_installed(i);
        }
        if (segment.error()) {
            segment.take_out_failed();
            std::rethrow_exception(segment.error());
        }
        begin = end;
    }
}

}  // namespace vorlix
