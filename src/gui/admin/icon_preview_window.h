#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <filesystem>

#include "admin/icon_preview.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlix::gui {

struct ProgramContext;

// "Icon Preview": 30 of the game's small vehicle icons on a background of a chosen size and
// colour, for the administrator's screenshot of an icon mod. It saves nothing.
class IconPreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit IconPreviewWindow(ProgramContext& context);

    // The pictures of `folder` in their places (a missing picture leaves its place empty), then
    // the background size of the two fields: what a choice in the folder dialog does.
    void show_icons(const std::filesystem::path& folder);
    // The size fields applied to the background; a field that is no whole number is shown and
    // the size stays.
    void apply_background_size();
    void set_background_colour(const QColor& colour);

public slots:
    // The admin form's "Icon Preview Generator" (admin mode only).
    void open_preview();

private:
    void build_left_column();
    void choose_folder();
    void choose_colour();

    ProgramContext& m_context;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QPushButton* m_colour = nullptr;
    QFrame* m_background = nullptr;
    std::array<QLabel*, k_icon_place_count> m_places{};
    QColor m_background_colour{Qt::black};
};

}  // namespace vorlix::gui
