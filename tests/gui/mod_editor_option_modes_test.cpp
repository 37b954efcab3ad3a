#include "gui/mods/mod_editor_window.h"

#include "gui/support/settings_window.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mod_editor_window_fixture.h"

namespace vorlix::test {
namespace {

// How the mod editor treats a mod's options under one position of the settings window's
// option-mode slider.
struct OptionModeCase {
    const char* name;
    // Nothing: no settings window, so the editor keeps its designed mode.
    std::optional<int> mode;
    // Ticking a mod with options shows the panel (instead of storing its choices at once).
    bool pops_up;
    // The options button is shown for a mod with a block in the option catalog.
    bool button_for_block;
};

void PrintTo(const OptionModeCase& mode, std::ostream* out) {
    *out << mode.name;
}

const OptionModeCase k_option_mode_cases[] = {
    {"PopUp", 0, true, true},
    {"ButtonOnly", 1, false, true},
    {"Defaults", 2, false, false},
    {"NoSettingsWindow", std::nullopt, false, true},
};

// Option 1 with three items (the second is the default), option 3 with two.
const std::vector<OptionDefinition> k_options = {
    {1, "SR", {{"a1", {}}, {"a2", {}}, {"a3", {}}}, "1", "First"},
    {3, "SR", {{"b1", {}}, {"b2", {}}}, "0", "Third"},
};

// The mod editor window for profile Main on the category "Looks", whose mods are A (a block in
// the option catalog), N (no options) and X (only an XVM page file). The option mode comes from the
// slider of a real settings window.
class OptionModesTest : public ModEditorWindowFixture,
                        public ::testing::WithParamInterface<OptionModeCase> {
protected:
    void SetUp() override {
        ModEditorWindowFixture::SetUp();
        m_program.state.mod_catalog = {record("A"), record("N"), record("X")};
        write_file(data() / "optionenkatalog.txt", catalog_text("A", k_options));
        write_file(data() / "X_XVM_1.txt", "Page one\r\n" + catalog_text("X", k_options));

        if (const std::optional<int> mode = GetParam().mode) {
            auto* slider = m_settings.findChild<QSlider*>("option_mode_slider");
            ASSERT_NE(slider, nullptr);
            slider->setValue(*mode);
            m_program.windows.settings_window = &m_settings;
        }
        m_window = std::make_unique<gui::ModEditorWindow>(m_program.context);
        Categories categories;
        categories.keys = {"Looks"};
        categories.single_categories = {"emptySingle"};
        categories.columns = 1;
        m_window->show_categories(categories, {{"Looks", "Optik"}});
        m_window->open_for_profile("Main");
        QCoreApplication::processEvents();
    }

    static std::string record(const std::string& id) {
        return "Mod " + id + "," + id + ",Looks,01.01.2026,none,none";
    }

    template <typename W>
    W* control(QWidget* parent, const QString& name) const {
        W* found = parent->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QWidget* panel() const { return control<QWidget>(m_window.get(), "options_panel"); }
    QToolButton* options_button() const {
        return control<QToolButton>(m_window.get(), "options_button");
    }
    // Looked up in the panel: the window's own category groups share these names.
    QGroupBox* group(int option) const {
        return control<QGroupBox>(panel(), QString("option_group_%1").arg(option));
    }

    // The items of group `option` by their index in the group.
    std::vector<QRadioButton*> items(int option) const {
        const QList<QRadioButton*> buttons = group(option)->findChildren<QRadioButton*>();
        std::vector<QRadioButton*> by_index(static_cast<std::size_t>(buttons.size()));
        for (QRadioButton* button : buttons) {
            const int index = button->group()->id(button);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, buttons.size());
            if (index >= 0 && index < buttons.size()) {
                by_index[static_cast<std::size_t>(index)] = button;
            }
        }
        return by_index;
    }
    int checked_item(int option) const {
        const std::vector<QRadioButton*> buttons = items(option);
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            if (buttons[index] != nullptr && buttons[index]->isChecked()) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    // Mod A's options shown over the mod list, option 1 on item `first`.
    void expect_panel_of_mod_a(int first) const {
        ASSERT_TRUE(panel()->isVisible());
        QWidget* page = panel()->parentWidget();
        const QRect list_area(list()->mapTo(page, QPoint(0, 0)), list()->size());
        EXPECT_EQ(panel()->geometry(), list_area);
        const QWidget* at_centre = page->childAt(list_area.center());
        EXPECT_TRUE(at_centre == panel() || panel()->isAncestorOf(at_centre))
            << "the mod list is not covered";
        EXPECT_EQ(control<QLabel>(panel(), "options_title")->text(), QString("Mod A"));
        EXPECT_TRUE(control<QPushButton>(panel(), "save_options_button")->isVisible());

        EXPECT_TRUE(group(1)->isVisible());
        EXPECT_EQ(group(1)->title(), QString("First"));
        EXPECT_EQ(items(1).size(), 3u);
        EXPECT_EQ(checked_item(1), first);
        EXPECT_TRUE(group(3)->isVisible());
        EXPECT_EQ(group(3)->title(), QString("Third"));
        EXPECT_EQ(items(3).size(), 2u);
        EXPECT_EQ(checked_item(3), 0);
        for (int hidden : {2, 4, 10}) {
            EXPECT_FALSE(group(hidden)->isVisible()) << hidden;
        }
    }

    // The profile's choices file holding mod A's block with option 1 on `first`, option 3 on 0.
    TextList choices_of_mod_a(const std::string& first) const {
        return {"//MOD_ID:A_BEGIN", "//Option_ID:1", first, "//Option_ID:3", "0", "//MOD_ID:A_END"};
    }
    TextList choices() const { return load_text_list(data() / "OPT/Main.txt"); }

    bool log_has_errors() const {
        for (const std::string& line : m_program.state.log.lines()) {
            if (line.rfind("ERROR", 0) == 0 || line.rfind("Error", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    gui::SettingsWindow m_settings{m_program.context};
};

TEST_P(OptionModesTest, TickingAModWithOptionsShowsOrStoresThem) {
    const OptionModeCase& mode = GetParam();

    tick("Mod A");

    EXPECT_EQ(item("Mod A")->checkState(), Qt::Checked);
    EXPECT_EQ(install_button()->text().toStdString(), "Install (1)");
    if (mode.pops_up) {
        expect_panel_of_mod_a(1);
        EXPECT_EQ(choices(), TextList{});
        // The tool row waits for the panel to be saved.
        EXPECT_FALSE(options_button()->isEnabled());

        items(1).at(2)->click();
        control<QPushButton>(panel(), "save_options_button")->click();
        QCoreApplication::processEvents();

        EXPECT_EQ(choices(), choices_of_mod_a("2"));
    } else {
        EXPECT_EQ(choices(), choices_of_mod_a("1"));
    }
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(options_button()->isEnabled());
    EXPECT_EQ(options_button()->isVisible(), mode.button_for_block);
    EXPECT_FALSE(log_has_errors());
    if (!mode.button_for_block) {
        return;
    }

    // The button opens the panel on the choices just stored.
    options_button()->click();
    QCoreApplication::processEvents();

    expect_panel_of_mod_a(mode.pops_up ? 2 : 1);
    EXPECT_EQ(item("Mod A")->checkState(), Qt::Checked);
    EXPECT_EQ(install_button()->text().toStdString(), "Install (1)");
}

TEST_P(OptionModesTest, TheOptionsButtonFollowsTheModeTheBlockAndThePageFile) {
    const OptionModeCase& mode = GetParam();
    struct Selection {
        const char* name;
        bool shown;
    };
    // Each selection turns the button the other way round where the mode allows it.
    for (const Selection& selection :
         {Selection{"Mod A", mode.button_for_block}, Selection{"Mod N", false},
          Selection{"Mod X", true}, Selection{"Mod A", mode.button_for_block}}) {
        select(selection.name);
        EXPECT_EQ(options_button()->isVisible(), selection.shown) << selection.name;
    }
    EXPECT_FALSE(panel()->isVisible());
}

TEST_P(OptionModesTest, TickingAModWithoutOptionsOpensNothing) {
    tick("Mod N");

    EXPECT_EQ(item("Mod N")->checkState(), Qt::Checked);
    EXPECT_EQ(install_button()->text().toStdString(), "Install (1)");
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(options_button()->isVisible());
    EXPECT_TRUE(options_button()->isEnabled());
    EXPECT_EQ(choices(), TextList{});
    EXPECT_FALSE(log_has_errors());
}

TEST_P(OptionModesTest, AModeChosenWhileTheEditorIsOpenTakesEffect) {
    // The other way round: pop-up modes stop popping up, the others start. Without a settings
    // window so far, the window comes after the editor opened.
    const bool pops_up = !GetParam().pops_up;
    m_settings.findChild<QSlider*>("option_mode_slider")->setValue(pops_up ? 0 : 2);
    m_program.windows.settings_window = &m_settings;

    tick("Mod A");

    EXPECT_EQ(panel()->isVisible(), pops_up);
    EXPECT_EQ(choices(), pops_up ? TextList{} : choices_of_mod_a("1"));
}

TEST_P(OptionModesTest, TickingAgainKeepsTheEarlierChoices) {
    const TextList earlier{"//MOD_ID:A_BEGIN", "//Option_ID:1", "0", "//Option_ID:3", "1",
                           "//MOD_ID:A_END"};
    save_text_list(data() / "OPT/Main.txt", earlier);

    tick("Mod A");

    if (GetParam().pops_up) {
        ASSERT_TRUE(panel()->isVisible());
        EXPECT_EQ(checked_item(1), 0);
        EXPECT_EQ(checked_item(3), 1);
        control<QPushButton>(panel(), "save_options_button")->click();
    }
    EXPECT_EQ(choices(), earlier);
}

INSTANTIATE_TEST_SUITE_P(Modes, OptionModesTest, ::testing::ValuesIn(k_option_mode_cases),
                         [](const ::testing::TestParamInfo<OptionModeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vorlix::test
