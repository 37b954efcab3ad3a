#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "app/confirmation.h"
#include "gui/app/program_context.h"
#include "skins/skin_catalog.h"
#include "skins/skin_collection.h"

class QListWidget;
class QPushButton;

namespace vorlix::gui {

// The collection window " My Collection": the installed skins, their previews in the mod
// editor, and the two delete buttons.
class SkinCollectionWindow : public QWidget, public SkinCollectionView, public ConfirmationView {
    Q_OBJECT

public:
    explicit SkinCollectionWindow(ProgramContext& context, QWidget* parent = nullptr);
    ~SkinCollectionWindow() override;

    // Manage Skins: the list filled afresh and the window shown in front.
    void open_collection();
    // The list filled afresh over the current game folder and version.
    void fill();

    // SkinCollectionView
    void show_collection(const std::vector<std::string>& items) override;
    void clear_previews() override;
    void show_preview(const std::filesystem::path& picture) override;
    void set_installed_skins_count(std::size_t count) override;
    void skin_deleted() override;
    // ConfirmationView
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override;

signals:
    // The mod editor's big preview and thumbnails emptied, its switch hint hidden.
    void previews_cleared();
    void preview_shown(const QString& picture);
    void installed_skins_count_changed(qulonglong count);
    void installed_skin_deleted();

private:
    std::optional<std::size_t> selected_row() const;
    template <typename F>
    void guarded(F&& step);

    ProgramContext& m_context;
    std::optional<SkinContext> m_skin_context;
    std::unique_ptr<SkinCollection> m_collection;
    QListWidget* m_list = nullptr;
    QPushButton* m_delete_selected = nullptr;
    QPushButton* m_delete_all = nullptr;
};

}  // namespace vorlix::gui
