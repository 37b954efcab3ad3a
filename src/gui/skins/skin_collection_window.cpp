/*
 * Shows the installed skins in a list and passes the clicks to a SkinCollection, which answers
 * through the view methods this window implements. Filling builds a new skin context and then a
 * new collection over it, so both follow the current game folder and version. Previews, deletions
 * and the count leave the window as signals, since the pictures and counters belong to other
 * windows. The clicks do nothing until the first fill has created the collection.
 */
#include "gui/skins/skin_collection_window.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/skins/skin_actions.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/window_action.h"

namespace vorlix::gui {

namespace {

// A caption that is missing from the language table or empty there falls back to the designed
// English text.
QString caption(const AppState& state, std::string_view key, const char* designed) {
    const auto found = state.language_texts.captions.find(key);
    return found != state.language_texts.captions.end() && !found->second.empty()
               ? QString::fromStdString(found->second)
               : QString::fromUtf8(designed);
}

}  // namespace

SkinCollectionWindow::SkinCollectionWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context) {
    setObjectName(QStringLiteral("skin_collection_window"));
    setWindowTitle(QStringLiteral(" My Collection"));
    resize(420, 480);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, caption(context.state, "//AllInstalledSkins", "All installed Skins"));
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("installed_skins_list"));
    m_delete_selected = new QPushButton(
        caption(context.state, "//DeleteSelectedSkin", "Delete selected Skin"), page);
    m_delete_selected->setObjectName(QStringLiteral("delete_selected_skin_button"));
    m_delete_all = new QPushButton(
        caption(context.state, "//DeleteAllSkins", "Delete ALL Skins from WoT"), page);
    m_delete_all->setObjectName(QStringLiteral("delete_all_skins_button"));
    auto* page_layout = new QVBoxLayout(page);
    page_layout->addWidget(m_list);
    page_layout->addWidget(m_delete_selected);
    page_layout->addWidget(m_delete_all);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    connect(m_list, &QListWidget::itemClicked, this,
            [this] { guarded([&] { m_collection->list_click(selected_row()); }); });
    connect(m_delete_selected, &QPushButton::clicked, this,
            [this] { guarded([&] { m_collection->delete_selected(selected_row()); }); });
    connect(m_delete_all, &QPushButton::clicked, this,
            [this] { guarded([&] { delete_all_skins(m_context.state, *m_collection, *this); }); });
}

SkinCollectionWindow::~SkinCollectionWindow() = default;

void SkinCollectionWindow::open_collection() {
    fill();
    show();
    raise();
    activateWindow();
}

// Also called without showing the window, so that the list and count can be refreshed while it
// stays hidden.
void SkinCollectionWindow::fill() {
    // The game folder and version come with the start-up: take them as they are now.
    m_collection.reset();
    // The old collection is destroyed first because it was built over the context that emplace
    // replaces here.
    m_skin_context.emplace(skin_context(m_context.state));
    m_collection = std::make_unique<SkinCollection>(*m_skin_context, *this);
    guarded([&] { m_collection->fill(); });
}

// Qt can keep a current row that is no longer highlighted, so the item must also be selected. Row
// 0 with a highlight gives 0; row -1 or an unselected item gives no value.
std::optional<std::size_t> SkinCollectionWindow::selected_row() const {
    const int row = m_list->currentRow();
    if (row < 0 || m_list->currentItem() == nullptr || !m_list->currentItem()->isSelected()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

template <typename F>
void SkinCollectionWindow::guarded(F&& step) {
    // Without a collection the step is dropped, since the steps passed in dereference
    // m_collection.
    if (!m_collection) {
        return;
    }
    run_window_action(this, m_context.state.log, std::forward<F>(step));
}

void SkinCollectionWindow::show_collection(const std::vector<std::string>& items) {
    m_list->clear();
    for (const std::string& item : items) {
        m_list->addItem(QString::fromStdString(item));
    }
}

void SkinCollectionWindow::clear_previews() {
    emit previews_cleared();
}

void SkinCollectionWindow::show_preview(const std::filesystem::path& picture) {
    emit preview_shown(QString::fromStdString(picture.string()));
}

void SkinCollectionWindow::skin_deleted() {
    emit installed_skin_deleted();
}

DialogAnswer SkinCollectionWindow::ask_with_buttons(const DialogQuestion& question) {
    return gui::ask_with_buttons(this, question);
}

void SkinCollectionWindow::set_installed_skins_count(std::size_t count) {
    emit installed_skins_count_changed(static_cast<qulonglong>(count));
}

}  // namespace vorlix::gui
