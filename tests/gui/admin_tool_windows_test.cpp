#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/language_table.h"
#include "core/text_list.h"
#include "demo_program_setup.h"
#include "gui/admin/icon_preview_window.h"
#include "gui/admin/language_editor_window.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;
using test::serve_until;

template <typename W>
W* tool_window(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            return qobject_cast<W*>(widget);
        }
    }
    return nullptr;
}

// The whole desktop program in admin mode against a server with the demo content; the tool
// windows open from the admin form's buttons.
class AdminToolWindowsTest : public ::testing::Test, protected test::DemoProgramSetup {
protected:
    void SetUp() override {
        m_config.admin = {"letmein", m_server.user(), m_server.password()};
        test::write_file(data() / "ADMIN.txt", "letmein\r\n");
        m_program = std::make_unique<Program>(m_config, data());
        m_program->start();
        ASSERT_TRUE(serve_until([&] { return m_program->startup_result().has_value(); }));
    }

    fs::path server_languages() const {
        return m_server.root() / "QenMod4/VorlixNEW/languages.txt";
    }

    // A button of the admin form, which the start screen's "Admin" opens.
    QPushButton* admin_form_button(const QString& name) {
        auto* start_screen = m_program->windows().start_screen->start_screen_widget();
        start_screen->findChild<QPushButton*>("admin_button")->click();
        auto* form = tool_window<QWidget>("admin_form");
        return form == nullptr ? nullptr : form->findChild<QPushButton*>(name);
    }

    test::MessageBoxCloser m_messages;
    std::unique_ptr<Program> m_program;
};

TEST_F(AdminToolWindowsTest, TheLanguageEditorSavesAMissingStringIntoTheServersTable) {
    // A language whose block is still empty.
    TextList table = load_language_table(server_languages());
    table.insert(table.end(), {"Dutch-START", "Dutch-ENDE"});
    save_text_list(server_languages(), table);

    auto* editor = tool_window<LanguageEditorWindow>("language_editor");
    ASSERT_NE(editor, nullptr);
    QPushButton* open = admin_form_button("edit_translations_button");
    ASSERT_NE(open, nullptr);
    open->click();
    ASSERT_TRUE(serve_until([&] { return !editor->busy(); }));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Language Editor");
    auto* languages = editor->findChild<QComboBox*>("language_box");
    ASSERT_NE(languages->findText("Dutch"), -1);
    languages->setCurrentText("Dutch");

    auto* missing = editor->findChild<QListWidget*>("missing_keys_list");
    const QList<QListWidgetItem*> found = missing->findItems("//Settings", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(editor->findChild<QListWidget*>("translated_keys_list")->count(), 0);
    missing->setCurrentItem(found[0]);
    emit missing->itemClicked(found[0]);
    EXPECT_EQ(editor->findChild<QPlainTextEdit*>("german_text")->toPlainText(), "Einstellungen");
    auto* save = editor->findChild<QPushButton*>("save_missing_button");
    EXPECT_FALSE(save->isHidden());
    editor->findChild<QLineEdit*>("translation_edit")->setText("Instellingen");
    save->click();
    ASSERT_TRUE(serve_until([&] { return !editor->busy(); }));

    const TextList saved = load_language_table(server_languages());
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved[saved.size() - 3], "//Settings");
    EXPECT_EQ(saved[saved.size() - 2], "Instellingen");
    EXPECT_EQ(saved.back(), "Dutch-ENDE");
    // The refresh after the save lists the key as translated.
    EXPECT_EQ(editor->findChild<QListWidget*>("translated_keys_list")
                  ->findItems("//Settings", Qt::MatchExactly)
                  .size(),
              1);
    EXPECT_NE(std::find(m_messages.texts().begin(), m_messages.texts().end(), "ok"),
              m_messages.texts().end());
}

TEST_F(AdminToolWindowsTest, TheIconPreviewPlacesThePicturesAndSizesTheBackground) {
    auto* preview = tool_window<IconPreviewWindow>("icon_preview");
    ASSERT_NE(preview, nullptr);
    QPushButton* open = admin_form_button("icon_preview_button");
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), "Icon Preview");
    EXPECT_EQ(preview->size(), QSize(988, 494));
    auto* background = preview->findChild<QFrame*>("icon_background");
    EXPECT_EQ(background->size(), QSize(572, 358));

    const fs::path icons = m_dir / "icons";
    fs::create_directories(icons);
    QImage picture(70, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString((icons / "usa-A07_T20.png").string())));
    preview->findChild<QLineEdit*>("background_width_edit")->setText("300");
    preview->show_icons(icons);

    EXPECT_EQ(background->size(), QSize(300, 358));
    auto* t20 = background->findChild<QLabel*>("icon_place_8");
    EXPECT_EQ(t20->geometry(), QRect(136, 98, 70, 20));
    EXPECT_FALSE(t20->pixmap().isNull());
    // A place whose picture is missing stays empty at its designed size.
    auto* raised = background->findChild<QLabel*>("icon_place_26");
    EXPECT_EQ(raised->geometry(), QRect(466, 96, 80, 24));
    EXPECT_TRUE(raised->pixmap().isNull());

    // A size that is no number is shown and the background keeps its size.
    preview->findChild<QLineEdit*>("background_height_edit")->setText("tall");
    preview->apply_background_size();
    EXPECT_EQ(background->size(), QSize(300, 358));
    preview->set_background_colour(Qt::blue);
    EXPECT_EQ(background->palette().color(QPalette::Window), QColor(Qt::blue));
}

}  // namespace
}  // namespace vorlix::gui
