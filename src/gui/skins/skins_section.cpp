/*
 * Lets the player browse skins by country, class and tank, see their pictures and switch them on
 * or off. Clicks go to a SkinBrowser, which calls back into this section to fill lists, show
 * pictures and start work. Pictures and installs each have their own worker thread, whose steps
 * come back to the main thread through MediaView and InstallView. Both workers use the main
 * connection and m_skin_context, so the keep-alive is stopped while they run and the context is
 * replaced only when both done flags are true. The collection, upload and admin parts are
 * connected by signals and calls.
 */
#include "gui/skins/skins_section.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/skins/skin_actions.h"
#include "gui/app/server_timers.h"
#include "gui/app/window_ports.h"
#include "gui/skins/skin_admin_panel.h"
#include "gui/skins/skin_collection_window.h"
#include "gui/skins/skin_upload_window.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"
#include "gui/widgets/window_action.h"
#include "platform/error.h"
#include "skins/skin_media.h"
#include "skins/skin_tables.h"

// The flags, class icons and switch pictures live in a resource file of their own, linked from a
// static library: the initialiser must be referenced or the linker drops it.
static void init_skin_resources() {
    // Q_INIT_RESOURCE does not work inside a namespace, so this helper stands at global scope.
    Q_INIT_RESOURCE(skins);
}

namespace vorlix::gui {

namespace {

// Returns a copy of the translated text, or of the designed text when the entry is missing or
// empty.
std::string caption_of(const AppState& state, std::string_view key, std::string_view designed) {
    const auto found = state.language_texts.captions.find(key);
    return found != state.language_texts.captions.end() && !found->second.empty()
               ? found->second
               : std::string(designed);
}

// No path and a file that does not load both empty the label. Otherwise the picture is fitted with
// its proportions kept: 1920 x 1080 fills the 480 x 270 preview exactly and becomes 149 x 84 in a
// 150 x 84 thumbnail.
void show_picture(QLabel* label, const std::optional<std::filesystem::path>& picture) {
    QPixmap pixmap;
    if (picture && pixmap.load(QString::fromStdString(picture->string()))) {
        label->setPixmap(
            pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        label->clear();
    }
}

}  // namespace

// The install worker's steps, handed to the section on the main thread.
class SkinsSection::InstallView : public SkinInstallView {
public:
    // The steps capture their arguments by reference, so the handover must finish a step before
    // the worker goes on.
    explicit InstallView(SkinsSection& section) : m_section(&section) {}

    void set_progress_maximum(std::int64_t bytes) override {
        run_on_ui_thread(m_section, [&] { emit m_section->install_progress_maximum(bytes); });
    }
    void show_message(const std::string& text) override {
        run_on_ui_thread(m_section, [&] { show_message_box(m_section, text); });
    }
    // The favourites belong to the browser, which is used on the main thread; guarded runs the
    // change the same way as a click.
    void add_to_favourites(const std::string& skin) override {
        run_on_ui_thread(m_section, [&] {
            m_section->guarded([&] { m_section->browser().add_to_favourites(skin); });
        });
    }
    void finish_skin_install() override {
        run_on_ui_thread(m_section, [&] { m_section->finish_install(); });
    }

private:
    QPointer<SkinsSection> m_section;
};

// The media worker's steps, handed to the section on the main thread.
class SkinsSection::MediaView : public SkinMediaView {
public:
    // The view is created once with the section and reused for each media download, so it keeps no
    // state of a single skin.
    explicit MediaView(SkinsSection& section) : m_section(&section) {}

    // start_media_download has already set the busy flag; setting it again does no harm, and the
    // list panel is switched off here as well.
    void begin_skin_media() override {
        run_on_ui_thread(m_section, [&] {
            m_section->enable_selection_panel(false);
            m_section->browser().set_media_busy(true);
            // The list steps started the keep-alive again; its probes must not share the main
            // connection with this worker.
            m_section->m_context.keep_alive.stop();
        });
    }
    void clear_previews() override {
        run_on_ui_thread(m_section, [&] { m_section->clear_previews(); });
    }
    void show_big_preview(const std::optional<std::filesystem::path>& picture) override {
        run_on_ui_thread(m_section, [&] { m_section->show_big_preview(picture); });
    }
    void show_thumbnail(int number, const std::optional<std::filesystem::path>& picture) override {
        run_on_ui_thread(m_section, [&] { m_section->show_thumbnail(number, picture); });
    }
    void show_info_labels(const SkinInfoLabels& labels) override {
        run_on_ui_thread(m_section, [&] { m_section->browser().set_info_labels(labels); });
    }
    void end_skin_media() override {
        run_on_ui_thread(m_section, [&] { m_section->end_media(); });
    }

private:
    QPointer<SkinsSection> m_section;
};

SkinsSection::SkinsSection(ProgramContext& context, SkinWindows windows, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_windows(windows),
      m_install_view(std::make_unique<InstallView>(*this)),
      m_media_view(std::make_unique<MediaView>(*this)) {
    setObjectName(QStringLiteral("skins_section"));
    // Registered before build, which loads the country and class icons from these resources.
    init_skin_resources();
    build();
    // The collection window is optional; without it the section works but gets no previews or
    // counts from there.
    if (m_windows.collection != nullptr) {
        connect(m_windows.collection, &SkinCollectionWindow::previews_cleared, this, [this] {
            clear_previews();
            set_switch_hint_visible(false);
        });
        connect(m_windows.collection, &SkinCollectionWindow::preview_shown, this,
                [this](const QString& file) {
                    show_big_preview(std::filesystem::path(file.toStdString()));
                });
        connect(m_windows.collection, &SkinCollectionWindow::installed_skins_count_changed, this,
                &SkinsSection::installed_skins_count_changed);
        // The deleted skin may be the one shown here, so the current row's click is run again to
        // refresh its state. With no browser or no row there is only the preview to empty.
        connect(m_windows.collection, &SkinCollectionWindow::installed_skin_deleted, this, [this] {
            const int row = m_skin_list->currentRow();
            if (m_browser && row >= 0) {
                guarded([&] { m_browser->skin_list_click(static_cast<std::size_t>(row)); });
            } else {
                clear_previews();
            }
        });
    }
}

SkinsSection::~SkinsSection() {
    // The workers hand their last steps to this thread: serve them until both have ended.
    while (!m_install_done || !m_media_done) {
        // Joining straight away could hang, since a worker may be waiting for this thread to run
        // its step. A call handles events for at most about 20 ms before the flags are looked at
        // again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The flag is set as the worker's last statement, so this join waits only for the thread
    // function to return.
    if (m_install_thread.joinable()) {
        m_install_thread.join();
    }
    if (m_media_thread.joinable()) {
        m_media_thread.join();
    }
}

void SkinsSection::build() {
    auto* layout = new QGridLayout(this);
    m_countries = new QListWidget(this);
    m_countries->setObjectName(QStringLiteral("country_list"));
    // The row number is also the country index given to the browser and the number in the icon's
    // file name: row 0 shows country_0.svg. Reordering the table therefore means renumbering the
    // icons. The text length is passed explicitly, so the entries need no terminating zero.
    for (std::size_t i = 0; i < k_skin_countries.size(); ++i) {
        m_countries->addItem(new QListWidgetItem(
            QIcon(QStringLiteral(":/skins/country_%1.svg").arg(i)),
            QString::fromUtf8(k_skin_countries[i].data(),
                              static_cast<qsizetype>(k_skin_countries[i].size()))));
    }
    m_classes = new QListWidget(this);
    m_classes->setObjectName(QStringLiteral("class_list"));
    // As with the countries, row, class index and icon number must stay in step.
    for (std::size_t i = 0; i < k_skin_classes.size(); ++i) {
        m_classes->addItem(new QListWidgetItem(
            QIcon(QStringLiteral(":/skins/class_%1.svg").arg(i)),
            QString::fromUtf8(k_skin_classes[i].data(),
                              static_cast<qsizetype>(k_skin_classes[i].size()))));
    }
    // Qt reports no current row as -1, which becomes an empty optional; row 0 stays a valid 0.
    const auto row_of = [](QListWidget* list) -> std::optional<std::size_t> {
        const int row = list->currentRow();
        return row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row));
    };
    // This signal also fires when code changes the row, which select_first_country_and_class
    // relies on. Code that must not trigger a click has to block the signal.
    connect(m_countries, &QListWidget::currentRowChanged, this,
            [this, row_of] { guarded([&] { browser().country_click(row_of(m_countries)); }); });
    connect(m_classes, &QListWidget::currentRowChanged, this,
            [this, row_of] { guarded([&] { browser().class_click(row_of(m_classes)); }); });

    m_tank_filter = new QComboBox(this);
    m_tank_filter->setObjectName(QStringLiteral("tank_filter_box"));
    // Stays off until the browser has filled the list and enables it.
    m_tank_filter->setEnabled(false);
    // Only the player's choice: the browser's own selections do not emit `activated`.
    connect(m_tank_filter, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) {
            guarded([&] { browser().tank_filter_change(static_cast<std::size_t>(index)); });
        }
    });
    m_skin_list = new QListWidget(this);
    m_skin_list->setObjectName(QStringLiteral("skin_list"));
    connect(m_skin_list, &QListWidget::currentRowChanged, this,
            [this, row_of] { guarded([&] { browser().skin_list_click(row_of(m_skin_list)); }); });

    m_big_preview = new QLabel(this);
    m_big_preview->setObjectName(QStringLiteral("large_preview"));
    m_big_preview->setFixedSize(480, 270);
    m_big_preview->setAlignment(Qt::AlignCenter);
    auto* thumbnails = new QHBoxLayout;
    // The object names and picture numbers run from 1 to 3 while m_thumbnails is indexed from 0,
    // so thumbnail_1 is element 0.
    for (int i = 1; i <= 3; ++i) {
        auto* thumbnail = new QLabel(this);
        thumbnail->setObjectName(QStringLiteral("thumbnail_%1").arg(i));
        thumbnail->setFixedSize(150, 84);
        thumbnail->setAlignment(Qt::AlignCenter);
        // A QLabel has no signal for the mouse entering it, so eventFilter watches for that.
        thumbnail->installEventFilter(this);
        thumbnails->addWidget(thumbnail);
        m_thumbnails.push_back(thumbnail);
    }
    m_creator = new QLabel(this);
    m_creator->setObjectName(QStringLiteral("skin_creator_label"));
    m_creator->setCursor(Qt::PointingHandCursor);
    m_creator->installEventFilter(this);
    m_uploader = new QLabel(this);
    m_uploader->setObjectName(QStringLiteral("skin_uploader_label"));

    m_switch = new QPushButton(this);
    m_switch->setObjectName(QStringLiteral("skin_switch"));
    m_switch->setFlat(true);
    m_switch->setIconSize(QSize(64, 32));
    m_switch->setFixedSize(72, 40);
    connect(m_switch, &QPushButton::clicked, this, [this] {
        // Ignored while either worker is busy. Starting an install joins the previous install
        // thread, and doing that with a running one would block the main thread the worker needs
        // for its steps.
        if (!browser().media_busy() && m_install_done) {
            guarded([&] { browser().switch_click(); });
        }
    });
    m_switch_hint = new QLabel(this);
    m_switch_hint->setObjectName(QStringLiteral("switch_hint_label"));
    m_switch_hint->setVisible(false);
    m_manage = new QPushButton(this);
    m_manage->setObjectName(QStringLiteral("manage_skins_button"));
    connect(m_manage, &QPushButton::clicked, this, [this] {
        if (m_windows.collection != nullptr) {
            m_windows.collection->open_collection();
        }
    });
    m_add_skin = new QPushButton(this);
    m_add_skin->setObjectName(QStringLiteral("add_skin_button"));
    m_add_skin->setVisible(false);
    connect(m_add_skin, &QPushButton::clicked, this, [this] {
        // The upload window needs both indexes, so both optionals are checked before they are
        // dereferenced. m_browser is read directly, which avoids creating a browser just for this
        // click.
        if (m_windows.upload != nullptr && m_browser && m_browser->selected_country() &&
            m_browser->selected_class()) {
            m_windows.upload->open_for(*m_browser->selected_country(),
                                       *m_browser->selected_class());
        }
    });

    auto* left = new QVBoxLayout;
    left->addWidget(m_countries, 3);
    left->addWidget(m_classes, 2);
    auto* middle = new QVBoxLayout;
    middle->addWidget(m_tank_filter);
    middle->addWidget(m_skin_list);
    auto* right = new QVBoxLayout;
    right->addWidget(m_big_preview);
    right->addLayout(thumbnails);
    right->addWidget(m_creator);
    right->addWidget(m_uploader);
    auto* switch_row = new QHBoxLayout;
    switch_row->addWidget(m_switch);
    switch_row->addWidget(m_switch_hint, 1);
    right->addLayout(switch_row);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_manage);
    buttons->addWidget(m_add_skin);
    right->addLayout(buttons);
    right->addStretch();
    layout->addLayout(left, 0, 0);
    layout->addLayout(middle, 0, 1);
    layout->addLayout(right, 0, 2);
    m_admin_panel = new SkinAdminPanel(
        m_context,
        [this] {
            SkinBrowser& skins = browser();
            return SkinBrowserSelection{skins.selected_country(), skins.selected_class(),
                                        skins.selected_skin()};
        },
        this);
    // Hidden until enter has looked at the admin flag.
    m_admin_panel->hide();
    layout->addWidget(m_admin_panel, 0, 3);
    connect(m_admin_panel, &SkinAdminPanel::skins_changed, this, [this] { list_skins_again(); });
    // The list is loaded again first, so that the new name can be found in it. Selecting the item
    // then runs the normal skin click; if the name is not listed, the selection is left alone.
    connect(m_admin_panel, &SkinAdminPanel::skin_uploaded, this, [this](const QString& skin) {
        list_skins_again();
        m_context.state.log.add_log_line("SKIN ADMIN: CR Step 1");
        const QList<QListWidgetItem*> items = m_skin_list->findItems(skin, Qt::MatchExactly);
        m_context.state.log.add_log_line("SKIN ADMIN: CR Step 2");
        if (!items.isEmpty()) {
            m_skin_list->setCurrentItem(items.front());
        }
        m_context.state.log.add_log_line("SKIN ADMIN: CR Step 3");
    });
    connect(m_admin_panel, &SkinAdminPanel::picture_stretching_toggled, this, [this](bool stretch) {
        // With scaled contents on, a label stretches its picture over its full area and the
        // proportions may be lost.
        m_big_preview->setScaledContents(stretch);
        for (QLabel* thumbnail : m_thumbnails) {
            thumbnail->setScaledContents(stretch);
        }
    });
    apply_language();
}

void SkinsSection::apply_language() {
    const AppState& state = m_context.state;
    m_manage->setText(to_qt(caption_of(state, "//ManageSkinsButton", "Manage Skins")));
    m_switch_hint->setText(to_qt(caption_of(state, "//InstallSkinWithThisSwitchLABEL",
                                            "Use this Switch to enable or disable a Skin")));
    m_add_skin->setText(to_qt(caption_of(state, "//SkinUserUploadButton", "Add a new Skin")));
    // Only empty labels get the bare captions. Once a skin's details stand there, a later call
    // must not overwrite them, and this method runs again at each show.
    if (m_creator->text().isEmpty()) {
        m_creator->setText(to_qt(caption_of(state, "//SkinCreator", k_default_creator_caption)) +
                           QStringLiteral(": "));
        m_uploader->setText(to_qt(caption_of(state, "//SkinUploader", k_default_uploader_caption)) +
                            QStringLiteral(": "));
    }
}

// Creates the browser at first use and rebuilds it when the game folder or version has changed.
// Since a call may replace the object, a reference kept from an earlier call can dangle.
SkinBrowser& SkinsSection::browser() {
    const AppState& state = m_context.state;
    const bool stale = !m_skin_context || m_skin_context->game_directory != state.game_directory ||
                       m_skin_context->game_version != state.game_version;
    // The workers read *m_skin_context, so a stale context is kept until both have finished, and
    // until then callers get the old browser. For example, a changed version during an install
    // takes effect at the first call after m_install_done is true.
    if (!m_browser || (stale && m_install_done && m_media_done)) {
        // The browser goes before the context it was built over.
        m_browser.reset();
        m_skin_context.emplace(skin_context(m_context.state));
        m_browser = std::make_unique<SkinBrowser>(
            *m_skin_context, m_context.state.skin_catalog, m_context.state.connections.main,
            m_context.keep_alive.keep_alive(), m_context.state.mode.base_dir, *this);
    }
    return *m_browser;
}

void SkinsSection::enter() {
    if (m_windows.collection != nullptr) {
        // Refilling the collection also brings the installed skins count up to date.
        m_windows.collection->fill();
    }
    m_admin_panel->setVisible(m_context.state.flags.skin_admin);
}

// Does nothing until both a country and a class are chosen, as there is no folder to list without
// them.
void SkinsSection::list_skins_again() {
    if (browser().selected_country() && browser().selected_class()) {
        guarded([&] { browser().load_skin_list(); });
    }
}

void SkinsSection::fill_admin_fields(const std::string& skin) {
    if (m_context.state.flags.skin_admin) {
        m_admin_panel->fill_fields(skin);
    }
}

void SkinsSection::select_first_country_and_class() {
    // Selecting a row emits currentRowChanged, which runs the list's click as the player's would.
    for (QListWidget* list : {m_countries, m_classes}) {
        // A list that already has a current row keeps it. Countries come first, so on a fresh
        // section the class click is the one that finds both choices made.
        if (list->currentRow() < 0 && list->count() > 0) {
            list->setCurrentRow(0);
        }
    }
}

template <typename F>
void SkinsSection::guarded(F&& step) {
    run_window_action(this, m_context.state.log, std::forward<F>(step));
}

void SkinsSection::showEvent(QShowEvent* event) {
    // Texts are taken again at each show, so a language change made while the section was hidden
    // appears.
    apply_language();
    QWidget::showEvent(event);
}

// Handles the creator label's click and the thumbnails' hover, then passes the event on so the
// labels still get it. The hover needs a selected skin and is off while the collection window is
// visible, because that window shows its own pictures in the same big preview.
bool SkinsSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_creator && event->type() == QEvent::MouseButtonRelease) {
        if (m_browser && !m_browser->source_link().empty()) {
            open_in_shell(this, m_context.shell, m_context.state.log, m_browser->source_link());
        }
    } else if (event->type() == QEvent::Enter && m_browser && m_skin_context &&
               !m_browser->selected_skin().empty() &&
               (m_windows.collection == nullptr || !m_windows.collection->isVisible())) {
        for (std::size_t i = 0; i < m_thumbnails.size(); ++i) {
            if (watched == m_thumbnails[i]) {
                guarded([&] {
                    // The index is turned back into a picture number: the second thumbnail has i =
                    // 1 and asks for picture 2.
                    const std::filesystem::path picture = m_skin_context->media_picture_path(
                        m_browser->selected_skin(), static_cast<int>(i) + 1);
                    // A missing file leaves the present big preview in place instead of emptying
                    // it.
                    if (std::filesystem::exists(picture)) {
                        show_big_preview(picture);
                    }
                });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A request to enable turns into a disable while media is being fetched, so end_media must clear
// the busy flag before it calls this.
void SkinsSection::enable_selection_panel(bool enabled) {
    // A listing would share the main connection with the media worker: the panel stays off
    // while it runs.
    enabled = enabled && !(m_browser && m_browser->media_busy());
    m_countries->setEnabled(enabled);
    m_classes->setEnabled(enabled);
}

void SkinsSection::clear_previews() {
    m_big_preview->clear();
    for (QLabel* thumbnail : m_thumbnails) {
        thumbnail->clear();
    }
}

void SkinsSection::set_switch_hint_visible(bool visible) {
    m_switch_hint->setVisible(visible);
}

void SkinsSection::set_add_skin_visible(bool visible) {
    m_add_skin->setVisible(visible);
}

// The link target "open" is only a placeholder that makes the text look like a link; eventFilter
// opens the browser's real source link.
void SkinsSection::show_info_labels(const SkinInfoLabels& labels) {
    // A creator with a page to open reads as a link, as the click opens it.
    if (labels.source_link.empty()) {
        m_creator->setText(to_qt(labels.creator));
    } else {
        // The creator's name is escaped because it is placed inside markup, where a name such as
        // <b> would otherwise be read as a tag.
        m_creator->setText(
            QStringLiteral("<a href=\"open\">%1</a>").arg(to_qt(labels.creator).toHtmlEscaped()));
    }
    m_uploader->setText(to_qt(labels.uploader));
}

void SkinsSection::show_tank_filter(const std::vector<std::string>& items) {
    m_tank_filter->clear();
    for (const std::string& item : items) {
        m_tank_filter->addItem(to_qt(item));
    }
    // Filling leaves the filter off; the browser enables it in a separate step.
    m_tank_filter->setEnabled(false);
}

void SkinsSection::enable_tank_filter() {
    // While the media worker runs, the filter stays off, and end_media turns it on later if it has
    // entries.
    m_tank_filter->setEnabled(m_media_done);
}

void SkinsSection::select_tank_filter(std::size_t index) {
    m_tank_filter->setCurrentIndex(static_cast<int>(index));
}

void SkinsSection::show_skin_list(const std::vector<std::string>& items) {
    // Clearing the list can change the current row. Without the blocker that would run the skin
    // click in the middle of refilling.
    const QSignalBlocker blocker(m_skin_list);
    m_skin_list->clear();
    for (const std::string& item : items) {
        m_skin_list->addItem(to_qt(item));
    }
}

// Only moves the highlight: the blocker keeps skin_list_click from running for a selection the
// browser made itself.
void SkinsSection::select_skin(std::size_t index) {
    const QSignalBlocker blocker(m_skin_list);
    m_skin_list->setCurrentRow(static_cast<int>(index));
}

// Icon, the "installed" property and the hint change together. For not_installed the icon is
// shown, the property is false and the hint is visible; for cleared there is neither icon nor
// hint.
void SkinsSection::show_switch(SkinSwitch picture) {
    switch (picture) {
        case SkinSwitch::cleared:
            m_switch->setIcon(QIcon());
            break;
        case SkinSwitch::installed:
            m_switch->setIcon(QIcon(QStringLiteral(":/skins/switch_installed.svg")));
            break;
        case SkinSwitch::not_installed:
            m_switch->setIcon(QIcon(QStringLiteral(":/skins/switch_not_installed.svg")));
            break;
    }
    m_switch->setProperty("installed", picture == SkinSwitch::installed);
    set_switch_hint_visible(picture != SkinSwitch::cleared);
}

void SkinsSection::join_finished_media() {
    // The busy flag is cleared by the worker's last step, so a finished worker only returns.
    if (m_media_thread.joinable()) {
        m_media_thread.join();
    }
}

// Runs on the main thread and returns while the download goes on. The controls switched off here
// come back in end_media, the worker's last step.
void SkinsSection::start_media_download(const std::string& skin) {
    join_finished_media();
    // Busy at once: a second click before the worker's first step must not start another.
    m_browser->set_media_busy(true);
    m_switch->setEnabled(false);
    m_tank_filter->setEnabled(false);
    const AppState& state = m_context.state;
    // The captions are read here, so the worker does not touch the language table. The lambda
    // holds a copy of the shared pointer, which keeps them alive until the worker ends.
    auto captions = std::make_shared<SkinInfoCaptions>(
        SkinInfoCaptions{caption_of(state, "//SkinCreator", k_default_creator_caption),
                         caption_of(state, "//SkinUploader", k_default_uploader_caption)});
    // Must come before the thread starts, or a fast worker's true would be overwritten and the
    // destructor would never finish waiting. From here on browser() also keeps the context in
    // place.
    m_media_done = false;
    // The name is captured by value because the caller's string need not outlive this call.
    m_media_thread = std::thread([this, skin, captions] {
        fetch_skin_media(*m_skin_context, m_context.state.connections.main, skin, *captions,
                         *m_media_view);
        m_media_done = true;
    });
}

void SkinsSection::show_big_preview(const std::optional<std::filesystem::path>& picture) {
    show_picture(m_big_preview, picture);
}

void SkinsSection::show_thumbnail(int number, const std::optional<std::filesystem::path>& picture) {
    // Picture numbers start at 1, so 3 goes to element 2; numbers outside the thumbnails are
    // ignored.
    if (number >= 1 && number <= static_cast<int>(m_thumbnails.size())) {
        show_picture(m_thumbnails[static_cast<std::size_t>(number - 1)], picture);
    }
}

// The busy flag is cleared first because enable_selection_panel checks it. The filter comes back
// only if it has entries, and the keep-alive restarts last, when the worker has finished with the
// main connection.
void SkinsSection::end_media() {
    m_browser->set_media_busy(false);
    enable_selection_panel(true);
    m_switch->setEnabled(true);
    m_tank_filter->setEnabled(m_tank_filter->count() > 0);
    m_context.keep_alive.start();
}

// Also switches the section itself, so clicks here are blocked even when no mod editor is
// registered.
void SkinsSection::enable_mod_editor(bool enabled) {
    setEnabled(enabled);
    if (m_context.windows.mod_editor != nullptr) {
        m_context.windows.mod_editor->mod_editor_widget()->setEnabled(enabled);
    }
}

void SkinsSection::reset_install_progress() {
    emit install_progress_reset();
}

// The keep-alive stops before the worker starts to use the main connection, and finish_install
// starts it again. The job is copied into the thread, so the caller's object may go away.
void SkinsSection::start_skin_install(const SkinInstallJob& job) {
    if (m_install_thread.joinable()) {
        m_install_thread.join();  // ended: its last step enabled the editor again
    }
    m_context.keep_alive.stop();
    // Set on this thread before the worker exists, so the switch button is blocked at once and the
    // worker's true cannot be lost.
    m_install_done = false;
    m_install_thread = std::thread([this, job] {
        install_skin_files(*m_skin_context, m_context.state.connections.main, job, *m_install_view);
        m_install_done = true;
    });
}

// Undoes what the install changed: the progress bar, the disabled editor and the stopped
// keep-alive. It runs before the worker sets m_install_done, so a stale browser is not replaced
// yet at this point.
void SkinsSection::finish_install() {
    emit install_progress_reset();
    enable_mod_editor(true);
    m_context.keep_alive.start();
}

void SkinsSection::set_installed_skins_count(std::size_t count) {
    emit installed_skins_count_changed(static_cast<qulonglong>(count));
}

}  // namespace vorlix::gui
