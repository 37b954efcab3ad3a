#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mods/mod_context.h"

namespace vorlix {

namespace net {
class TransferConnections;
}

// The archives of a batch's downloads, fetched ahead on the transfer connections (one thread
// each) and unpacked into the mod cache on `workers` threads of their own, each archive read
// through its own handle, while the caller takes the mods in batch order. After a failure no
// later mod is started; those already under way finish. Destroying it stops taking new mods
// and waits for those under way.
class ArchivePrefetch {
public:
    ArchivePrefetch(const ModContext& context, net::TransferConnections& connections,
                    std::vector<std::string> mod_ids, std::size_t workers);
    ~ArchivePrefetch();
    ArchivePrefetch(const ArchivePrefetch&) = delete;
    ArchivePrefetch& operator=(const ArchivePrefetch&) = delete;

    // Waits for the server's size of the mod's archive (-1: the server cannot tell); throws the
    // size request's error.
    std::int64_t wait_for_size(std::size_t index);
    // Waits until the mod's archive is downloaded and unpacked into its cache; throws the
    // download's or the extraction's error.
    void wait_until_unpacked(std::size_t index);

private:
    enum class Stage { under_way, unpacked, failed };
    struct Mod {
        Stage stage = Stage::under_way;
        // Set once the size is known, also when the download fails afterwards.
        bool has_size = false;
        std::int64_t size = -1;
        std::exception_ptr error;
    };

    void download(std::size_t connection);
    void unpack();
    // Under m_lock.
    void fail(std::size_t index, std::exception_ptr error);
    bool may_start(std::size_t index) const;

    const ModContext& m_context;
    net::TransferConnections& m_connections;
    const std::vector<std::string> m_mod_ids;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Mod> m_mods;
    std::size_t m_next_download = 0;
    std::vector<std::size_t> m_to_unpack;
    std::size_t m_first_failed;
    bool m_stopping = false;
    std::size_t m_downloaders_running = 0;
    std::vector<std::thread> m_threads;
};

}  // namespace vorlix
