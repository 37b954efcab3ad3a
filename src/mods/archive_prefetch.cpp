/*
 * Runs a two-stage pipeline over a batch of mods: downloader threads claim indexes in ascending
 * order and queue each fetched archive, unpacker threads drain that queue, and the caller blocks
 * per index until the result it needs is there. All progress is shared under `m_lock`, and
 * `m_changed` is notified after each change that a waiter may depend on. Errors are stored per mod
 * and rethrown in the waiting caller's thread.
 */
#include "mods/archive_prefetch.h"

#include <algorithm>
#include <functional>

#include "mods/install_engine.h"
#include "net/ftp_connection.h"
#include "net/transfer_connections.h"

namespace vorlix {

ArchivePrefetch::ArchivePrefetch(const ModContext& context, net::TransferConnections& connections,
                                 std::vector<std::string> mod_ids, std::size_t workers)
    : m_context(context),
      m_connections(connections),
      m_mod_ids(std::move(mod_ids)),
      m_mods(m_mod_ids.size()),
      m_first_failed(m_mod_ids.size()) {
    // With 3 mods, 5 connections and 0 workers this gives 3 downloaders and 1 unpacker.
    const std::size_t downloaders = std::min(connections.size(), m_mod_ids.size());
    // Set before any thread starts: an unpacker that saw 0 with an empty queue would end at once.
    m_downloaders_running = downloaders;
    for (std::size_t i = 0; i < downloaders; ++i) {
        m_threads.emplace_back([this, i] { download(i); });
    }
    for (std::size_t i = 0; i < std::min(std::max<std::size_t>(workers, 1), m_mod_ids.size());
         ++i) {
        m_threads.emplace_back([this] { unpack(); });
    }
}

// Archives already queued are still unpacked before the joins return.
ArchivePrefetch::~ArchivePrefetch() {
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

bool ArchivePrefetch::may_start(std::size_t index) const {
    return !m_stopping && index < m_first_failed;
}

// Parallel downloads can fail out of order, so the minimum is kept: failures at 5, then 3, leave
// 3.
void ArchivePrefetch::fail(std::size_t index, std::exception_ptr error) {
    m_mods[index].stage = Stage::failed;
    m_mods[index].error = std::move(error);
    m_first_failed = std::min(m_first_failed, index);
}

namespace {

// Runs `step` with the lock released; its error, if any.
std::exception_ptr run_unlocked(std::unique_lock<std::mutex>& lock,
                                const std::function<void()>& step) {
    // Other threads progress during the slow step. An exception is captured because one escaping a
    // thread would terminate the program, and the lock is held again on return.
    lock.unlock();
    std::exception_ptr error;
    try {
        step();
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    return error;
}

}  // namespace

void ArchivePrefetch::download(std::size_t connection) {
    std::unique_lock lock(m_lock);
    while (m_next_download < m_mod_ids.size() && may_start(m_next_download)) {
        const std::size_t index = m_next_download++;
        const std::string& mod_id = m_mod_ids[index];
        const std::exception_ptr error = run_unlocked(lock, [&] {
            net::FtpConnection& ftp = m_connections.connection(connection);
            const std::int64_t size = ftp.size(mod_id + ".zip");
            {
                // `run_unlocked` has released `m_lock`, so it can be taken here; the size is
                // published before the transfer begins.
                const std::lock_guard sized(m_lock);
                m_mods[index].size = size;
                m_mods[index].has_size = true;
            }
            m_changed.notify_all();
            fetch_mod_archive(m_context, ftp, mod_id);
        });
        if (error) {
            fail(index, error);
        } else {
            m_to_unpack.push_back(index);
        }
        m_changed.notify_all();
    }
    --m_downloaders_running;
    m_changed.notify_all();
}

void ArchivePrefetch::unpack() {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [&] { return !m_to_unpack.empty() || m_downloaders_running == 0; });
        // Empty here means no downloader is left to add work.
        if (m_to_unpack.empty()) {
            return;
        }
        // The earliest first: the caller waits for the mods in batch order.
        const auto earliest = std::min_element(m_to_unpack.begin(), m_to_unpack.end());
        // Copied out first, since the erase invalidates `earliest`.
        const std::size_t index = *earliest;
        m_to_unpack.erase(earliest);
        const std::exception_ptr error =
            run_unlocked(lock, [&] { unpack_mod_archive(m_context, m_mod_ids[index]); });
        if (error) {
            fail(index, error);
        } else {
            m_mods[index].stage = Stage::unpacked;
        }
        m_changed.notify_all();
    }
}

std::int64_t ArchivePrefetch::wait_for_size(std::size_t index) {
    std::unique_lock lock(m_lock);
    Mod& mod = m_mods.at(index);
    // A known size is returned even if the download failed later; `wait_until_unpacked` then
    // reports that error.
    m_changed.wait(lock, [&] { return mod.has_size || mod.stage == Stage::failed; });
    if (!mod.has_size) {
        std::rethrow_exception(mod.error);
    }
    return mod.size;
}

void ArchivePrefetch::wait_until_unpacked(std::size_t index) {
    std::unique_lock lock(m_lock);
    Mod& mod = m_mods.at(index);
    m_changed.wait(lock,
                   [&] { return mod.stage == Stage::unpacked || mod.stage == Stage::failed; });
    if (mod.stage == Stage::failed) {
        std::rethrow_exception(mod.error);
    }
}

}  // namespace vorlix
