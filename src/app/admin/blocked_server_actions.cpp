#include "app/admin/blocked_server_actions.h"

#include "app/admin/admin_access.h"
#include "app/app_state.h"

namespace vorlix {
namespace {

constexpr std::string_view k_ok = "OK";

// An action whose success the admin sees as "OK".
bool run_with_ok(AppState& state, AdminView& view,
                 const std::function<void(AdminSession&)>& action) {
    const bool done = run_admin_action(state, view, action);
    if (done) {
        view.show_message(std::string(k_ok));
    }
    return done;
}

// The size check's refusal ends the action without its "OK".
bool upload_media(AppState& state, AdminView& view,
                  const std::optional<std::filesystem::path>& file,
                  std::optional<std::string> (*upload)(AdminSession&, const std::filesystem::path&),
                  bool ok_when_cancelled) {
    if (!file) {
        if (ok_when_cancelled) {
            view.show_message(std::string(k_ok));
        }
        return ok_when_cancelled;
    }
    std::optional<std::string> refusal;
    const bool done = run_admin_action(
        state, view, [&](AdminSession& session) { refusal = upload(session, *file); });
    if (refusal) {
        view.show_message(*refusal);
        return false;
    }
    if (done) {
        view.show_message(std::string(k_ok));
    }
    return done;
}

}  // namespace

std::optional<admin::BlockState> check_server_state(AppState& state, AdminView& view) {
    std::optional<admin::BlockState> block;
    run_admin_action(state, view, [&](AdminSession& session) {
        block = admin::read_block_state(session, state.data);
    });
    if (block && !block->ready_sound_on_server) {
        view.show_message(std::string(admin::k_missing_ready_sound_message));
    }
    return block;
}

std::optional<TextList> load_block_translation(AppState& state, AdminView& view,
                                               const std::string& language) {
    std::optional<TextList> message;
    run_admin_action(state, view, [&](AdminSession& session) {
        message = admin::read_block_translation(session, state.data, language).value_or(TextList{});
    });
    return message;
}

bool save_block_changes(AppState& state, AdminView& view,
                        const std::optional<std::string>& language,
                        const admin::BlockState& block) {
    bool deleted = false;
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        if (language) {
            admin::save_block_translation(session, state.data, *language, block.message);
        } else {
            deleted = admin::save_block(session, state.data, block);
        }
    });
    if (done) {
        view.show_message(std::string(deleted ? admin::k_block_deleted_message : k_ok));
    }
    return done;
}

bool upload_block_picture(AppState& state, AdminView& view,
                          const std::optional<std::filesystem::path>& picture) {
    return upload_media(state, view, picture, &admin::upload_block_picture, true);
}

bool delete_block_picture(AppState& state, AdminView& view) {
    return run_with_ok(state, view,
                       [](AdminSession& session) { admin::delete_block_picture(session); });
}

bool upload_ready_sound(AppState& state, AdminView& view,
                        const std::optional<std::filesystem::path>& sound) {
    return upload_media(state, view, sound, &admin::upload_ready_sound, false);
}

bool change_block(AppState& state, AdminView& view, const BlockChange& change) {
    std::optional<std::string> refusal;
    bool deleted = false;
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        if (change.picture) {
            refusal = admin::upload_block_picture(session, *change.picture);
            if (refusal) {
                return;
            }
        }
        if (change.language && change.message) {
            admin::save_block_translation(session, state.data, *change.language, *change.message);
        }
        admin::BlockState block = admin::read_block_state(session, state.data);
        (change.beta ? block.beta : block.users) = change.blocked;
        if (change.message && !change.language) {
            block.message = *change.message;
        }
        deleted = admin::save_block(session, state.data, block);
    });
    if (refusal) {
        view.show_message(*refusal);
        return false;
    }
    if (done) {
        view.show_message(std::string(deleted ? admin::k_block_deleted_message : k_ok));
    }
    return done;
}

}  // namespace vorlix
