/*
 * Builds a window with controls on the left and a coloured background on the right that carries
 * one label per icon place. Choosing a folder loads its pictures into the labels and then applies
 * the two size fields; choosing a colour repaints the background and the colour button together.
 * Everything sits at fixed pixel positions, without a layout, so that the icons keep the
 * coordinates given by icon_places().
 */
#include "gui/admin/icon_preview_window.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"

namespace vorlix::gui {
namespace {

// The left column ends at 8 + 380 = 388, which leaves 12 pixels before the background at 400. A
// change to one of these values has to keep that gap.
constexpr int k_left_column_x = 8;
constexpr int k_left_column_width = 380;
constexpr int k_background_x = 400;
constexpr int k_background_y = 8;

QLabel* hint(const QString& text, int y, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(k_left_column_x, y, k_left_column_width, 20);
    return label;
}

QLineEdit* size_field(const QString& caption, const QString& name, const QString& value, int y,
                      QWidget* parent) {
    // The caption is cut from the full column width to 110 pixels, so it ends at 118, before the
    // field that starts at 128.
    hint(caption, y, parent)->setFixedWidth(110);
    auto* field = new QLineEdit(value, parent);
    field->setObjectName(name);
    field->setGeometry(k_left_column_x + 120, y, 100, 22);
    return field;
}

void paint(QWidget* widget, const QColor& colour) {
    // A plain widget does not fill its own background, so the palette colour would not show on the
    // frame without this.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    // Both roles are set because the frame is filled with Window and the button with Button; one
    // helper can then paint either.
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

}  // namespace

IconPreviewWindow::IconPreviewWindow(ProgramContext& context)
    : QWidget(nullptr, Qt::Window), m_context(context) {
    setObjectName("icon_preview");
    setWindowTitle("Icon Preview");
    setFixedSize(988, 494);
    build_left_column();

    m_background = new QFrame(this);
    m_background->setObjectName("icon_background");
    m_background->setGeometry(k_background_x, k_background_y, k_icon_background_width,
                              k_icon_background_height);
    for (std::size_t index = 0; index < k_icon_place_count; ++index) {
        const IconPlace& place = icon_places()[index];
        // The labels are children of the background, so a place's x and y count from its top left
        // corner, not from the window's.
        auto* label = new QLabel(m_background);
        label->setObjectName(QString("icon_place_%1").arg(index + 1));
        label->setGeometry(place.x, place.y, k_icon_place_width, k_icon_place_height);
        m_places[index] = label;
    }
    // Comes last because it paints both m_background and m_colour, which have to exist by then.
    set_background_colour(Qt::black);
}

void IconPreviewWindow::build_left_column() {
    hint("Be sure that Windows Display scalling is 100%", 8, this);
    hint("Use Printscreen function", 32, this);
    hint(" (CTRL+ALT+PrtScr)", 52, this);
    m_width = size_field("Backgr Width ", "background_width_edit", "572", 90, this);
    m_height = size_field("Backgr Height", "background_height_edit", "358", 120, this);
    hint("Backgr Color", 150, this)->setFixedWidth(110);
    m_colour = admin_button(QString(), "background_colour_button", this);
    m_colour->setFlat(true);
    m_colour->setGeometry(k_left_column_x + 120, 150, 100, 22);
    QPushButton* folder = admin_button("Select Folder with \"Icons Pictures Files\" Inside",
                                       "icon_folder_button", this);
    folder->setGeometry(k_left_column_x, 190, k_left_column_width, 28);
    connect(m_colour, &QPushButton::clicked, this, [this] { choose_colour(); });
    connect(folder, &QPushButton::clicked, this, [this] { choose_folder(); });
}

void IconPreviewWindow::open_preview() {
    // Checked at each opening, not once at construction, since the window may outlive a change of
    // the admin state.
    if (!admin_reachable(m_context.state)) {
        return;
    }
    bring_up_admin_window(this);
}

void IconPreviewWindow::show_icons(const std::filesystem::path& folder) {
    for (std::size_t index = 0; index < k_icon_place_count; ++index) {
        QLabel* label = m_places[index];
        const IconPlace& place = icon_places()[index];
        QPixmap picture;
        // A place without a file and a file that does not load both leave the pixmap null. Setting
        // it still clears the label, so no icon of an earlier folder remains.
        if (const auto file = icon_picture(folder, place)) {
            picture.load(QString::fromStdString(file->string()));
        }
        label->setPixmap(picture);
        // A loaded picture is shown at its own size, neither scaled nor cropped to the place; the
        // standard place size serves only for an empty one.
        const QSize size =
            picture.isNull() ? QSize(k_icon_place_width, k_icon_place_height) : picture.size();
        label->setGeometry(place.x, place.y, size.width(), size.height());
    }
    apply_background_size();
}

void IconPreviewWindow::apply_background_size() {
    const std::optional<int> width = parse_background_size(to_std(m_width->text()));
    const std::optional<int> height = parse_background_size(to_std(m_height->text()));
    // Both fields have to be valid before either counts: a width of 600 with a height of "abc"
    // changes nothing.
    if (!width || !height) {
        show_message_box(this,
                         "The background's width and height are whole numbers of pixels "
                         "from 1 to 10000.");
        return;
    }
    m_background->resize(*width, *height);
}

void IconPreviewWindow::set_background_colour(const QColor& colour) {
    // Kept so that the colour dialog opens on the current colour the next time.
    m_background_colour = colour;
    paint(m_background, colour);
    paint(m_colour, colour);
}

void IconPreviewWindow::choose_folder() {
    const AppState& state = m_context.state;
    const std::filesystem::path start =
        icon_folder_start(state.game_directory, state.game_version,
                          QCoreApplication::applicationDirPath().toStdString());
    const QString folder = QFileDialog::getExistingDirectory(
        this, "Bitte ein Verzeichnis auswählen", QString::fromStdString(start.string()));
    // A cancelled dialog still applies the size fields. They have no signal connected, so this is
    // how a typed size takes effect without loading the icons again.
    if (folder.isEmpty()) {
        apply_background_size();
        return;
    }
    show_icons(folder.toStdString());
}

void IconPreviewWindow::choose_colour() {
    const QColor colour = QColorDialog::getColor(m_background_colour, this);
    // A cancelled colour dialog returns an invalid colour, and the present one stays.
    if (colour.isValid()) {
        set_background_colour(colour);
    }
}

}  // namespace vorlix::gui
