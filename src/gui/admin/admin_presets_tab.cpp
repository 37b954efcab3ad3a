/*
 * Offers one upload button for each of the two preset configurations. A click asks for a file and,
 * unless the dialog is cancelled, uploads it in the background for that button's preset.
 */
#include "gui/admin/admin_presets_tab.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/admin/server_lists_actions.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"

namespace vorlix::gui {

AdminPresetsTab::AdminPresetsTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_presets_tab", parent) {
    auto* layout = new QVBoxLayout(this);
    // Caption, object name and preset travel together, so another button needs only another tuple
    // of the same types.
    for (auto [caption, name, preset] :
         {std::tuple{"upload new Minimal config", "upload_light_preset_button", &k_light_preset},
          std::tuple{"upload new Standart config", "upload_normal_preset_button",
                     &k_normal_preset}}) {
        auto* button = admin_button(caption, name, this);
        layout->addWidget(button);
        // The preset pointer is captured by value because the loop variables are gone when the
        // click comes.
        connect(button, &QPushButton::clicked, this, [this, preset] {
            if (const auto file = choose_file("*.vx2c *.VX2C")) {
                run_in_background([this, preset, file] {
                    upload_preset(m_context.state, *this, *preset, *file);
                });
            }
        });
    }
    layout->addStretch();
}

}  // namespace vorlix::gui
