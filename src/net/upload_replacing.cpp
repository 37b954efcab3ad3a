#include "net/upload_replacing.h"

#include <atomic>
#include <random>

#include "core/file_ops.h"
#include "platform/error.h"

namespace vorlix::net {
namespace {

// Two administrators may save the same file at the same time: each upload needs a name of its
// own, or one would rename the other's half-written file into place.
std::string unique_suffix() {
    static const unsigned long long k_run = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    return std::to_string(k_run) + "-" + std::to_string(counter++);
}

// In the folder of `server_name`, so that the rename never moves it across folders.
std::string temporary_upload_name(const std::string& server_name) {
    return server_name + ".vxup-" + unique_suffix();
}

}  // namespace

void upload_replacing(FtpConnection& connection, const std::filesystem::path& local_file,
                      const std::string& server_name) {
    const long long expected = local_file_size(local_file);
    if (expected < 0) {
        throw Error("cannot read " + local_file.string());
    }
    const std::string temporary = temporary_upload_name(server_name);
    try {
        connection.put(local_file, temporary);
        const std::int64_t on_server = connection.size(temporary);
        if (on_server != expected) {
            throw Error(on_server < 0 ? "the server cannot tell the size of " + temporary
                                      : "upload of " + server_name +
                                            " incomplete: " + std::to_string(on_server) + " of " +
                                            std::to_string(expected) + " bytes on the server");
        }
        connection.rename(temporary, server_name);
    } catch (const Error&) {
        try {
            connection.delete_file(temporary);
        } catch (const Error&) {
            // A cut upload may have left nothing to delete; the old file is what matters.
        }
        throw;
    }
}

}  // namespace vorlix::net
