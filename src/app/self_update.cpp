/*
 * Compares the running program's caption with the one in the server settings and, when they
 * differ, hands over to a separate updater program. Both checks end in update_when_differs, which
 * calls start_updater; the admin check puts a question to the user first. The hand-over records
 * the program's own path, brings the updater into the data folder and starts it after its
 * signature has been verified. Local file sizes steer that path: a negative size means that the
 * file is missing. The beta marker file and the ticked beta box are separate inputs and can
 * disagree.
 */
#include "app/self_update.h"

#include "core/file_ops.h"
#include "core/server_settings.h"
#include "core/signature.h"
#include "platform/error.h"

namespace vorlix {
namespace {

// Both modes choose their line here. An Error from a missing line passes through to the caller,
// since neither check catches it.
const std::string& caption_line(const TextList& server_settings, bool beta) {
    return server_line(server_settings, beta ? server_settings_line::k_beta_caption
                                             : server_settings_line::k_released_caption);
}

void delete_beta_marker(const LocalData& data) {
    delete_file_if_exists(data.path(local_files::k_beta_marker));
}

void log_update_available(UpdateView& view, const std::string& caption,
                          const std::string& server_caption) {
    view.log("INFO: Vorlix.exe Update available! from" + caption + " to: " + server_caption);
}

// Fetching, checking and starting the local updater and its signature.
class UpdaterFiles {
public:
    // The paths are fixed once here. With updater set to "Updater.exe", the server names become
    // "EXE/Updater.exe" and "EXE/Updater.exe.sig", and the local files take the same names inside
    // the data folder. The setup and the view are kept by reference and must outlive this object.
    UpdaterFiles(const UpdaterSetup& setup, UpdateView& view)
        : m_setup(setup),
          m_view(view),
          m_exe(setup.data.path(setup.config.updater)),
          m_signature(setup.data.path(setup.config.updater + std::string(k_signature_suffix))),
          m_server_exe(std::string(k_updater_server_folder) + setup.config.updater),
          m_server_signature(m_server_exe + std::string(k_signature_suffix)) {}

    const std::filesystem::path& exe() const { return m_exe; }

    // The program comes before its signature, so a failed first transfer throws before the second
    // is tried.
    void download() {
        m_setup.main.get(m_server_exe, m_exe);
        m_setup.main.get(m_server_signature, m_signature);
    }

    // Starts the updater when it passes the check; throws when it cannot be started.
    bool open() {
        // The check stands directly before the start, so no path through this class runs the
        // updater unverified. False means refused; a failed start leaves as an Error instead.
        if (!authentic()) {
            return false;
        }
        m_setup.shell.run(m_exe);
        return true;
    }

    // Downloads (after deleting the local copy when `fresh`) and opens; false when any of it
    // fails.
    bool fetch_and_open(bool fresh) {
        try {
            if (fresh) {
                // Deleting first ensures that an old local copy cannot be what gets opened after
                // the download.
                delete_file_if_exists(m_exe);
            }
            download();
            return open();
        } catch (const Error&) {
            return false;
        }
    }

private:
    bool authentic() {
        // Without a key nothing can be verified, so the updater is refused but its files stay on
        // disk.
        if (m_setup.config.publisher_key.empty()) {
            m_view.log(std::string(k_no_publisher_key_log_line));
            return false;
        }
        // This text stands when verification returns false; an Error on the way replaces it with
        // its own message.
        std::string reason = "the signature does not match";
        try {
            // An updater that already has the expected size skips the download, so its signature
            // may still be missing and is fetched here.
            if (local_file_size(m_signature) < 0) {
                m_setup.main.get(m_server_signature, m_signature);
            }
            if (verify_detached_signature(m_exe, m_signature, m_setup.config.publisher_key)) {
                return true;
            }
        } catch (const Error& error) {
            reason = error.what();
        }
        m_view.log("ERROR: Updater.exe failed its signature check and is deleted: " + reason);
        // Once the file is gone its size no longer equals k_updater_size, which makes the next
        // start_updater download it again.
        delete_file_if_exists(m_exe);
        delete_file_if_exists(m_signature);
        return false;
    }

    const UpdaterSetup& m_setup;
    UpdateView& m_view;
    std::filesystem::path m_exe;
    std::filesystem::path m_signature;
    // Must stay declared before m_server_signature, whose initializer reads it: members are
    // initialized in declaration order.
    std::string m_server_exe;
    std::string m_server_signature;
};

// The caption check both modes end with once the applicable line is known.
bool update_when_differs(const VersionCheck& check, const UpdaterSetup& setup, UpdateView& view,
                         bool log_available) {
    const std::string& server_caption = caption_line(check.server_settings, check.beta_box_ticked);
    if (server_caption == check.caption) {
        return false;
    }
    if (log_available) {
        log_update_available(view, check.caption, server_caption);
    }
    // Nothing is reported back from here, so the true below says that the captions differed, not
    // that the updater is running.
    start_updater(setup, view);
    return true;
}

}  // namespace

bool check_version(const VersionCheck& check, const UpdaterSetup& setup, UpdateView& view) {
    if (!check.beta_box_ticked) {
        delete_beta_marker(setup.data);
    }
    // Only the released caption's update is logged, as the Windows program does.
    return update_when_differs(check, setup, view, !check.beta_box_ticked);
}

bool check_version_as_admin(const VersionCheck& check, const UpdaterSetup& setup,
                            UpdateView& view) {
    // The marker file decides whether to ask, while the ticked box decides the update. Suppose the
    // marker exists, the box is unticked, the beta line is "2.2.4b" and both the released line and
    // the caption are "2.2.3a": the admin is asked, but after Yes the released line matches and
    // false is returned.
    const bool beta_mode = setup.data.has_marker(local_files::k_beta_marker);
    if (caption_line(check.server_settings, beta_mode) == check.caption) {
        return false;
    }
    const DialogQuestion question{
        .message = "ADMIN QUESTION: Check for Updates?",
        .caption = "Vorlix",
        .style = DialogStyle::information,
        .buttons = {{DialogAnswer::yes, "yes"}, {DialogAnswer::no, "no"}},
    };
    if (view.ask_with_buttons(question) != DialogAnswer::yes) {
        return false;
    }
    if (!check.beta_box_ticked) {
        delete_beta_marker(setup.data);
    }
    // In admin mode it is the beta caption's update that is logged.
    return update_when_differs(check, setup, view, check.beta_box_ticked);
}

void start_updater(const UpdaterSetup& setup, UpdateView& view) {
    // Written before the updater can start, because the updater reads it. An Error here goes to
    // the caller, as no try block surrounds it.
    save_text_list(setup.data.path(local_files::k_exe_place), {setup.program_executable.string()});
    UpdaterFiles files(setup, view);
    if (local_file_size(files.exe()) != k_updater_size) {
        view.log("INFO: Downloading new Exe Updater v1.4");
        try {
            files.download();
        } catch (const Error& error) {
            view.log(std::string("ERROR: DL Exe Updater v1.4 ") + error.what());
        }
    }
    // Reached even after a failed download, so a local updater of another size can still be used
    // if its signature matches. The recovery below is for a missing file.
    if (local_file_size(files.exe()) >= 0) {
        if (local_file_size(files.exe()) > 0) {
            try {
                files.open();
            } catch (const Error& error) {
                view.log(std::string("ERROR: Updater.exe cant open: ") + error.what());
            }
        }
        view.close_start_screen();
        return;
    }
    // First attempt keeps whatever is on disk; the second, with true, deletes it before
    // downloading.
    if (files.fetch_and_open(false)) {
        view.close_start_screen();
        return;
    }
    view.log("INFO: Updater.exe begin recovery");
    if (files.fetch_and_open(true)) {
        view.close_start_screen();
        return;
    }
    view.log("ERROR: Updater.exe cant open / doesnt exists");
}

}  // namespace vorlix
