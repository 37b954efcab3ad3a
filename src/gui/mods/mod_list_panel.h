#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

#include "core/language_table.h"
#include "mods/mod_editor_view.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QListWidget;
class QListWidgetItem;

namespace vorlix::gui {

// The MODS list with the category groups above it: the captions the player clicks (and the keys
// they stand for, hidden as designed) and the check list of the chosen category's mods, with
// the tool row between them. Only the player's clicks are reported; what the editor shows comes
// back through the show_ calls, which report nothing.
class ModListPanel : public QWidget {
    Q_OBJECT

public:
    // `tool_row` is placed between the groups and the list.
    ModListPanel(QWidget* tool_row, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QGroupBox* caption_group() const { return m_caption_group; }

    // The caption group's title from the language, or as designed.
    void show_language(const LanguageTexts& texts);
    // The groups rebuilt, `columns` captions a row; none checked.
    void show_categories(int columns, const QStringList& keys, const QStringList& captions);
    // The caption checked, or -1.
    int checked_category() const;
    void check_category(int index);

    // The items in the editor's order (the widget sorts them), `names` as shown.
    void show_items(const std::vector<ModListItem>& items, const QStringList& names,
                    std::optional<std::size_t> highlighted);
    void set_item_ticked(std::size_t index, bool ticked);
    void highlight_item(std::size_t index);
    void grey_item(std::size_t index);

signals:
    void category_clicked(int index);
    void item_ticked(std::size_t index, bool ticked);
    void item_selected(std::size_t index);

private:
    std::optional<std::size_t> index_of(QListWidgetItem* item) const;

    QWidget* m_key_group = nullptr;
    QGroupBox* m_caption_group = nullptr;
    QGridLayout* m_caption_layout = nullptr;
    QButtonGroup* m_caption_buttons = nullptr;
    QListWidget* m_list = nullptr;
    std::vector<QListWidgetItem*> m_items;
    // Set while the editor's own changes are shown, which the player did not make.
    bool m_filling = false;
};

}  // namespace vorlix::gui
