#include "cli/editor_session.h"

#include "mods/batch_install.h"
#include "mods/mod_catalog.h"
#include "platform/error.h"

namespace vorlix::cli {
namespace {

constexpr std::string_view k_designed_install_text = "Install selected Mods";

Categories categories_or_none(const TextList& server_settings) {
    try {
        return load_categories(server_settings);
    } catch (const Error&) {
        // The start-up has logged it ("ERROR: Loading Cats"); the editor then has no categories.
        return {};
    }
}

ModEditorSettings editor_settings(const ConsoleStartupView& view) {
    ModEditorSettings settings;
    if (const std::optional<LocalSettingsView>& local = view.local_settings()) {
        settings.option_mode = local->option_mode;
        settings.sound_effects = local->sound;
    }
    return settings;
}

}  // namespace

EditorSession::EditorSession(CliSession& session)
    : m_session(session),
      m_categories(categories_or_none(session.state().server_settings)),
      m_category_items(pair_category_captions(m_categories.keys,
                                              session.state().language_texts.category_captions)),
      m_sections(parse_server_sections(session.state().server_settings)),
      m_view(session.errors()),
      m_batch_view(session.state().log),
      m_keep_alive(session.state().connections.main,
                   session.state().data.path(local_files::k_keep_alive_probe), session.view()),
      m_editor(ModEditorEnvironment{session.state().data, session.state().game_directory,
                                    session.state().log, session.state().mode.admin,
                                    session.state().connections.main, session.state().mod_catalog,
                                    m_categories, m_category_items, m_sections,
                                    session.state().language_texts, session.state().profiles,
                                    session.state().local_settings, session.state().option_catalog},
               m_view) {
    m_view.set_install_action([this] { run_batch(); });
    m_editor.set_settings(editor_settings(session.view()));
    m_editor.set_profile_name(session.profile_name());
    m_editor.show_window();
}

bool EditorSession::has_profile() const {
    const TextList& profiles = m_session.state().profiles;
    const std::string& name = m_editor.profile_name();
    return !name.empty() && (profiles.empty() || name != profiles.back());
}

std::optional<std::size_t> EditorSession::select_mod(const std::string& mod_id) {
    const TextList& catalog = m_session.state().mod_catalog;
    const ModLookup mod = lookup_mod(catalog, mod_id, {});
    if (mod.category_key.empty()) {
        m_session.show_message("No mod with the id " + mod_id + " in the catalog");
        return std::nullopt;
    }
    m_editor.select_category(mod.category_key);
    const std::vector<ModListItem>& items = m_editor.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (mod_of_list_item(catalog, items[index].name, mod.category_key) == mod_id) {
            m_editor.select_item(index);
            return index;
        }
    }
    // Another record of the same name and category shadows this one, as in the window's list.
    m_session.show_message("The mod " + mod_id + " has no item of its own in its category");
    return std::nullopt;
}

bool EditorSession::press_install() {
    return run_batch();
}

bool EditorSession::run_batch() {
    m_editor.save_profile();
    const LanguageTexts& texts = m_session.state().language_texts;
    const auto install_text = texts.captions.find("//InstallButton");
    const BatchInstallSetup setup{
        m_editor.context(),
        m_session.state().connections.main,
        m_keep_alive,
        m_session.state().mod_catalog,
        std::string(install_text != texts.captions.end() ? std::string_view(install_text->second)
                                                         : k_designed_install_text),
        m_editor.settings().sound_effects};
    InstallMarks& marks = m_editor.marks();
    if (press_install_button(setup, marks, m_batch_view)) {
        // The worker's phase, on the calling thread: the command returns once it has ended.
        thread_install_optional_list(setup, marks, m_batch_view);
    }
    // A batch that stopped at a failure leaves the mods not yet installed marked.
    const bool completed = marks.marked_count() == 0;
    m_batches_completed = m_batches_completed && completed;
    return completed;
}

void EditorSession::close() {
    m_editor.close_window();
}

}  // namespace vorlix::cli
