#include "net/ftp_connection.h"

#include <curl/curl.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>

#include "core/file_ops.h"
#include "core/host_name.h"
#include "net/ftp_path.h"
#include "platform/atomic_file.h"
#include "platform/error.h"

namespace vorlix::net {
namespace {

void ensure_curl_initialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;

struct CurlMultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;

// The longest curl may sleep between two looks at a transfer. After an EPSV reply that comes in a
// later read, this curl (7.88) sometimes moves on to the data connection without a socket or timer
// to wake it, and curl_easy_perform then sleeps its whole second of idle wait, once per file.
constexpr int k_longest_idle_wait_ms = 10;

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

long whole_seconds_at_least_one(std::chrono::milliseconds duration) {
    return std::max<long>(1, static_cast<long>((duration.count() + 999) / 1000));
}

// A dead control connection that curl reused shows up as one of these; one more attempt on a new
// connection is then worth it. Errors of login, trust or missing files are never retried.
bool is_stale_connection_error(CURLcode code) {
    return code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING ||
           code == CURLE_OPERATION_TIMEDOUT;
}

std::string temp_path_beside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.string() + std::string(platform::k_atomic_temp_marker) + "get" +
           std::to_string(counter++);
}

size_t write_to_stream(char* data, size_t size, size_t count, void* user) {
    auto* out = static_cast<std::ofstream*>(user);
    out->write(data, static_cast<std::streamsize>(size * count));
    return *out ? size * count : 0;
}

size_t read_from_stream(char* buffer, size_t size, size_t count, void* user) {
    auto* in = static_cast<std::ifstream*>(user);
    in->read(buffer, static_cast<std::streamsize>(size * count));
    if (in->bad()) {
        return CURL_READFUNC_ABORT;
    }
    return static_cast<size_t>(in->gcount());
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

size_t append_to_string(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

class FtpConnection::Impl {
public:
    explicit Impl(FtpSettings settings_) : settings(std::move(settings_)) {
        ensure_curl_initialised();
    }

    FtpSettings settings;
    // Held for each whole operation, so that threads sharing the connection take turns.
    std::mutex in_use;
    TransferObserver* observer = nullptr;
    // The multi handle owns the cached control connection; the easy handle is added for each
    // request and taken out again.
    CurlMulti multi;
    CurlHandle handle;
    std::atomic<bool> connected = false;
    std::string current_dir = "/";

    // Runs one curl request. `configure` sets the request's own options after the common ones;
    // it runs again for the single retry on a stale reused connection.
    void perform(const std::function<void(CURL*)>& configure, const std::string& what) {
        for (int attempt = 0;; ++attempt) {
            CURL* curl = prepared_handle();
            configure(curl);
            const CURLcode code = run_to_end(curl);
            if (code == CURLE_OK) {
                return;
            }
            long new_connections = 1;
            curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &new_connections);
            if (attempt == 0 && new_connections == 0 && is_stale_connection_error(code)) {
                continue;
            }
            throw_error(code, what);
        }
    }

    // Closes the control connection; the next request logs in again.
    void drop_connection() {
        handle.reset();
        multi.reset();
        connected = false;
    }

    [[noreturn]] void throw_error(CURLcode code, const std::string& what) {
        std::string message = m_error_buffer[0] != '\0' ? m_error_buffer : curl_easy_strerror(code);
        if (!what.empty()) {
            message += " (" + what + ")";
        }
        if (code == CURLE_REMOTE_FILE_NOT_FOUND) {
            throw FileNotOnServer(message);
        }
        throw Error(message);
    }

    std::string url_for(const std::string& absolute_path, bool folder) const {
        std::string url = "ftp://" + settings.host + ":" + std::to_string(settings.port) +
                          server_path_to_url_path(absolute_path);
        if (folder && url.back() != '/') {
            url += '/';
        }
        return url;
    }

    // Commands without a transfer. They run before curl's own CWD, so every path in them is
    // absolute (see resolve_server_path).
    void run_commands(const std::vector<std::string>& lines, const std::string& what) {
        Slist commands;
        for (const std::string& line : lines) {
            curl_slist* appended = curl_slist_append(commands.get(), line.c_str());
            if (appended == nullptr) {
                throw Error("cannot build the FTP command " + line);
            }
            commands.release();
            commands.reset(appended);
        }
        perform(
            [&](CURL* curl) {
                curl_easy_setopt(curl, CURLOPT_URL, url_for("/", true).c_str());
                curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
                curl_easy_setopt(curl, CURLOPT_QUOTE, commands.get());
            },
            what);
    }

    void require_connected() const {
        if (!connected) {
            throw Error("Not connected.");
        }
    }

    // SIZE on the control connection alone; -1 when the server cannot tell.
    curl_off_t ask_size(const std::string& server_name) {
        require_connected();
        const std::string url = url_for(resolve_server_path(current_dir, server_name), false);
        perform(
            [&](CURL* curl) {
                curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
                curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            },
            server_name);
        curl_off_t length = -1;
        curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length;
    }

private:
    CURLcode run_to_end(CURL* curl) {
        if (!multi) {
            multi.reset(curl_multi_init());
            if (!multi) {
                throw Error("cannot create a curl multi handle");
            }
            // Without handles added the cache would keep no connection between two requests.
            curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, 1L);
        }
        CURLM* requests = multi.get();
        if (const CURLMcode added = curl_multi_add_handle(requests, curl); added != CURLM_OK) {
            throw Error(curl_multi_strerror(added));
        }
        CURLcode result = CURLE_OK;
        for (bool done = false; !done;) {
            int running = 0;
            CURLMcode step = curl_multi_perform(requests, &running);
            if (step == CURLM_OK && running > 0) {
                long wait_ms = -1;
                curl_multi_timeout(requests, &wait_ms);
                if (wait_ms < 0 || wait_ms > k_longest_idle_wait_ms) {
                    wait_ms = k_longest_idle_wait_ms;
                }
                step = curl_multi_poll(requests, nullptr, 0, static_cast<int>(wait_ms), nullptr);
            }
            if (step != CURLM_OK) {
                curl_multi_remove_handle(requests, curl);
                throw Error(curl_multi_strerror(step));
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(requests, &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                    result = message->data.result;
                    done = true;
                }
            }
            if (!done && running == 0) {
                curl_multi_remove_handle(requests, curl);
                throw Error("curl ended a request without its result");
            }
        }
        curl_multi_remove_handle(requests, curl);
        return result;
    }

    CURL* prepared_handle() {
        if (!handle) {
            handle.reset(curl_easy_init());
            if (!handle) {
                throw Error("cannot create a curl handle");
            }
        } else {
            // Keeps the live control connection and the TLS session cache.
            curl_easy_reset(handle.get());
        }
        CURL* curl = handle.get();
        m_error_buffer[0] = '\0';
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_error_buffer);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Requests without a body (size, folder checks) still deliver curl's pseudo headers.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
        // Paths are always absolute, so curl never has to change the server's directory.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        const long timeout_s = whole_seconds_at_least_one(settings.read_timeout);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(settings.read_timeout.count()));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout_s);
        // A stalled data transfer fails after the read time-out; a long one at any speed does not.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout_s);
        if (settings.keep_alive) {
            curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
            curl_easy_setopt(curl, CURLOPT_TCP_KEEPIDLE,
                             whole_seconds_at_least_one(settings.keep_alive_idle));
            curl_easy_setopt(curl, CURLOPT_TCP_KEEPINTVL,
                             whole_seconds_at_least_one(settings.keep_alive_interval));
        }
        if (settings.explicit_tls) {
            curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            // TLS 1.2 exactly: over TLS 1.3 this curl never reads the session ticket that vsftpd
            // sends on an upload's data connection, and closing it then resets the connection
            // before the server has read the end of the file.
            curl_easy_setopt(curl, CURLOPT_SSLVERSION,
                             static_cast<long>(CURL_SSLVERSION_TLSv1_2) |
                                 static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!settings.ca_file.empty()) {
                curl_easy_setopt(curl, CURLOPT_CAINFO, settings.ca_file.c_str());
            }
        }
        return curl;
    }

    char m_error_buffer[CURL_ERROR_SIZE] = {};
};

namespace {

struct ProgressContext {
    TransferObserver* observer;
    bool upload;
    curl_off_t reported = -1;
};

int report_progress(void* user, curl_off_t dl_total, curl_off_t dl_now, curl_off_t ul_total,
                    curl_off_t ul_now) {
    (void)dl_total;
    (void)ul_total;
    auto* context = static_cast<ProgressContext*>(user);
    const curl_off_t now = context->upload ? ul_now : dl_now;
    if (now != context->reported) {
        context->reported = now;
        context->observer->on_transfer_progress(now);
    }
    return 0;
}

// Brackets a data transfer with the observer's begin and end, also when the transfer throws.
class TransferScope {
public:
    TransferScope(TransferObserver* observer, bool upload)
        : m_observer(observer), m_context{observer, upload} {
        if (m_observer != nullptr) {
            m_observer->on_transfer_begin();
        }
    }
    ~TransferScope() {
        if (m_observer != nullptr) {
            m_observer->on_transfer_end();
        }
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

    void attach(CURL* curl) {
        if (m_observer == nullptr) {
            return;
        }
        m_context.reported = -1;
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, report_progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_context);
    }

private:
    TransferObserver* m_observer;
    ProgressContext m_context;
};

}  // namespace

FtpConnection::FtpConnection(FtpSettings settings)
    : m_impl(std::make_unique<Impl>(std::move(settings))) {}

FtpConnection::~FtpConnection() = default;

FtpSettings& FtpConnection::settings() {
    return m_impl->settings;
}
const FtpSettings& FtpConnection::settings() const {
    return m_impl->settings;
}
void FtpConnection::set_observer(TransferObserver* observer) {
    m_impl->observer = observer;
}
TransferObserver* FtpConnection::observer() const {
    return m_impl->observer;
}

void FtpConnection::connect() {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->drop_connection();
    // A host also comes from the server's own settings file (the cached address), which must
    // not bend the address's port or path either.
    if (!is_host_name_or_address(m_impl->settings.host)) {
        throw Error("cannot connect: \"" + m_impl->settings.host +
                    "\" is not a host name or an address");
    }
    m_impl->perform(
        [this](CURL* curl) {
            curl_easy_setopt(curl, CURLOPT_URL, m_impl->url_for("/", true).c_str());
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        },
        "");
    char* entry_path = nullptr;
    curl_easy_getinfo(m_impl->handle.get(), CURLINFO_FTP_ENTRY_PATH, &entry_path);
    m_impl->current_dir = resolve_server_path("/", entry_path != nullptr ? entry_path : "/");
    m_impl->connected = true;
}

void FtpConnection::disconnect() {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->drop_connection();
}

bool FtpConnection::connected() const {
    return m_impl->connected;
}

void FtpConnection::change_dir(const std::string& folder) {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->require_connected();
    const std::string target = resolve_server_path(m_impl->current_dir, folder);
    m_impl->run_commands({"CWD " + target}, folder);
    m_impl->current_dir = target;
}

const std::string& FtpConnection::current_dir() const {
    return m_impl->current_dir;
}

void FtpConnection::get(const std::string& server_name, const std::filesystem::path& local) {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->require_connected();
    const std::string url =
        m_impl->url_for(resolve_server_path(m_impl->current_dir, server_name), false);
    const std::string temp = temp_path_beside(local);
    TransferScope scope(m_impl->observer, false);
    try {
        std::ofstream out;
        m_impl->perform(
            [&](CURL* curl) {
                out.close();
                out.clear();
                out.open(temp, std::ios::binary | std::ios::trunc);
                if (!out) {
                    throw Error("cannot create " + temp);
                }
                curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
                // No SIZE before RETR: with explicit TLS, curl has already sent its data-channel
                // handshake then, and servers such as vsftpd answer the SIZE only after about
                // 200 ms; a failed or cut transfer is still reported by the server's reply.
                curl_easy_setopt(curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_to_stream);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out);
                scope.attach(curl);
            },
            server_name);
        out.close();
        if (!out) {
            throw Error("cannot write " + temp);
        }
        std::error_code error;
        std::filesystem::rename(temp, local, error);
        if (error) {
            throw Error("cannot replace " + local.string() + ": " + error.message());
        }
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    }
}

void FtpConnection::put(const std::filesystem::path& local, const std::string& server_name) {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->require_connected();
    const std::string url =
        m_impl->url_for(resolve_server_path(m_impl->current_dir, server_name), false);
    std::error_code error;
    const auto bytes = std::filesystem::file_size(local, error);
    if (error) {
        throw Error("cannot read " + local.string() + ": " + error.message());
    }
    TransferScope scope(m_impl->observer, true);
    std::ifstream in;
    m_impl->perform(
        [&](CURL* curl) {
            in.close();
            in.clear();
            in.open(local, std::ios::binary);
            if (!in) {
                throw Error("cannot open " + local.string());
            }
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes));
            curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_from_stream);
            curl_easy_setopt(curl, CURLOPT_READDATA, &in);
            scope.attach(curl);
        },
        server_name);
}

std::int64_t FtpConnection::size(const std::string& server_name) {
    const std::lock_guard turn(m_impl->in_use);
    try {
        return m_impl->ask_size(server_name);
    } catch (const FileNotOnServer&) {
        return -1;
    }
}

void FtpConnection::require_file(const std::string& server_name) {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->ask_size(server_name);
}

void FtpConnection::delete_file(const std::string& server_name) {
    run_path_command("DELE", server_name);
}

void FtpConnection::make_dir(const std::string& server_name) {
    run_path_command("MKD", server_name);
}

void FtpConnection::run_path_command(const char* command, const std::string& server_name) {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->require_connected();
    m_impl->run_commands(
        {std::string(command) + " " + resolve_server_path(m_impl->current_dir, server_name)},
        server_name);
}

void FtpConnection::rename(const std::string& from, const std::string& to) {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->require_connected();
    m_impl->run_commands({"RNFR " + resolve_server_path(m_impl->current_dir, from),
                          "RNTO " + resolve_server_path(m_impl->current_dir, to)},
                         from);
}

std::vector<std::string> FtpConnection::list(const std::string& folder_or_mask) {
    const std::lock_guard turn(m_impl->in_use);
    m_impl->require_connected();
    const bool is_mask = folder_or_mask.find_first_of("*?") != std::string::npos;
    const std::string folder =
        resolve_server_path(m_impl->current_dir, is_mask ? std::string() : folder_or_mask);
    std::string listing;
    m_impl->perform(
        [&](CURL* curl) {
            listing.clear();
            curl_easy_setopt(curl, CURLOPT_URL, m_impl->url_for(folder, true).c_str());
            curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append_to_string);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
        },
        folder_or_mask);
    std::vector<std::string> names;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) {
            end = listing.size();
        }
        std::string name = listing.substr(start, end - start);
        start = end + 1;
        if (!name.empty() && name.back() == '\r') {
            name.pop_back();
        }
        // Some servers answer NLST of a folder with paths; the callers want names.
        if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) {
            name.erase(0, slash + 1);
        }
        if (name.empty() || name == "." || name == "..") {
            continue;
        }
        if (!is_mask || matches_file_mask(name, folder_or_mask)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

}  // namespace vorlix::net
