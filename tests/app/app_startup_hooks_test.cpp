/*
 * Runs the skin update and the media download chain of AppStartupHooks on their background thread
 * against a test server folder. The fixture puts three archives on the server and queues them in
 * order, so a test can tell from the local files how far the chain got. Each test starts the
 * update, waits for the background work and then checks the files, the log and the connection.
 */
#include "app/app_startup_hooks.h"

#include "core/text_list.h"

#include <gtest/gtest.h>

#include "server_folder.h"
#include "temp_dir.h"
#include "zip_builder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

struct InlineUpdateView : SkinUpdateView {
    void set_progress_maximum(std::int64_t) override {}
    // Runs the step at once on the calling thread, so the update never waits for a UI loop that
    // the test lacks.
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }
    void play_upgrade_complete_sound() override {}
};

// The program closing while the media thread transfers the first archive.
struct StopAtFirstTransfer : net::TransferObserver {
    explicit StopAtFirstTransfer(AppStartupHooks& hooks_) : hooks(hooks_) {}
    void on_transfer_begin() override {
        ++transfers;
        // The stop arrives while M1 is in flight; M1 must still be completed and unpacked, and M2
        // must not begin.
        hooks.request_stop();
    }
    void on_transfer_progress(std::int64_t) override {}
    void on_transfer_end() override {}

    AppStartupHooks& hooks;
    int transfers = 0;
};

class AppStartupHooksTest : public test::ServerFolderTest {
protected:
    AppStartupHooksTest() : m_state(AppConfig{}, m_data.folder()) {
        m_state.connections.second.settings() = m_main.settings();
        m_state.mode.base_dir = "/" + m_name;
        m_data.create_folders();
        for (const std::string id : {"M1", "M2", "M3"}) {
            test::make_zip(server_path(id + "_media.zip"), {{"MEDIA\\" + id + "-1.jpg", id}});
            queue_media_download(m_state.media_queue, id);
        }
    }

    bool fetched(const std::string& id) const {
        return fs::exists(m_data.path("ZIP/" + id + "_media.zip")) &&
               fs::exists(m_data.path("MEDIA/" + id + "-1.jpg"));
    }

    AppState m_state;
    InlineUpdateView m_view;
    // Declared last and so destroyed first, while the state and the view are still alive.
    AppStartupHooks m_hooks{m_view};
};

TEST_F(AppStartupHooksTest, AStopDuringTheChainEndsItAfterTheItemInProgress) {
    StopAtFirstTransfer observer(m_hooks);
    m_state.connections.second.set_observer(&observer);

    m_hooks.start_skin_update(m_state);
    m_hooks.wait_for_background_work();

    // The observer is a local, but the connection belongs to the fixture and outlives it, so the
    // pointer must be cleared here.
    m_state.connections.second.set_observer(nullptr);
    EXPECT_EQ(observer.transfers, 1);
    EXPECT_TRUE(fetched("M1"));
    EXPECT_FALSE(fetched("M2"));
    EXPECT_FALSE(fetched("M3"));
    EXPECT_FALSE(m_state.connections.second.connected());
}

TEST_F(AppStartupHooksTest, AStopRequestedBeforeTheStartEndsTheChainBeforeItConnects) {
    save_text_list(m_data.path("skincatalogNEW.txt"), {"1,1,New,New"});
    m_state.skin_catalog = {"5,2,Tiger,Old"};
    // Were the chain to connect, the wrong password would end it with an error line.
    m_state.connections.second.settings().password = "wrong";

    m_hooks.request_stop();
    m_hooks.start_skin_update(m_state);
    m_hooks.wait_for_background_work();

    EXPECT_TRUE(m_state.log.lines().empty());
    EXPECT_EQ(m_state.skin_catalog, (TextList{"5,2,Tiger,Old"}));
    // The new catalog still lying there shows that the update took nothing from it.
    EXPECT_TRUE(fs::exists(m_data.path("skincatalogNEW.txt")));
    EXPECT_FALSE(fetched("M1"));
}

}  // namespace
}  // namespace vorlix
