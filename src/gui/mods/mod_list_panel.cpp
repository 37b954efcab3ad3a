#include "gui/mods/mod_list_panel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/widgets/language_caption.h"

namespace vorlix::gui {

ModListPanel::ModListPanel(QWidget* tool_row, QWidget* parent) : QWidget(parent) {
    setObjectName("mod_list_panel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_key_group = new QWidget(this);
    m_key_group->setObjectName("category_key_group");
    m_key_group->setAccessibleName("Cats R1");
    m_key_group->hide();
    m_caption_group = new QGroupBox("Cats R2", this);
    m_caption_group->setObjectName("category_caption_group");
    m_caption_layout = new QGridLayout(m_caption_group);
    m_caption_buttons = new QButtonGroup(this);
    connect(m_caption_buttons, &QButtonGroup::idClicked, this, &ModListPanel::category_clicked);
    m_list = new QListWidget(this);
    m_list->setObjectName("mod_list");
    layout->addWidget(m_key_group);
    layout->addWidget(m_caption_group);
    layout->addWidget(tool_row);
    layout->addWidget(m_list, 1);

    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (const std::optional<std::size_t> index = index_of(item); index && !m_filling) {
            emit item_ticked(*index, item->checkState() == Qt::Checked);
        }
    });
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (const std::optional<std::size_t> index = index_of(item); index && !m_filling) {
            emit item_selected(*index);
        }
    });
}

std::optional<std::size_t> ModListPanel::index_of(QListWidgetItem* item) const {
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    if (item == nullptr || found == m_items.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_items.begin());
}

void ModListPanel::show_language(const LanguageTexts& texts) {
    m_caption_group->setTitle(caption_or_designed(texts, "//CatRadioGroupCaption", *m_caption_group,
                                                  m_caption_group->title()));
}

void ModListPanel::show_categories(int columns, const QStringList& keys,
                                   const QStringList& captions) {
    for (QAbstractButton* button : m_caption_buttons->buttons()) {
        m_caption_buttons->removeButton(button);
        delete button;
    }
    qDeleteAll(m_key_group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly));
    columns = std::max(1, columns);
    for (qsizetype index = 0; index < keys.size() && index < captions.size(); ++index) {
        auto* key = new QRadioButton(keys[index], m_key_group);
        key->setObjectName(QString("category_key_%1").arg(index));
        auto* caption = new QRadioButton(captions[index], m_caption_group);
        caption->setObjectName(QString("category_caption_%1").arg(index));
        const int position = static_cast<int>(index);
        m_caption_buttons->addButton(caption, position);
        m_caption_layout->addWidget(caption, position / columns, position % columns);
    }
}

int ModListPanel::checked_category() const {
    return m_caption_buttons->checkedId();
}

void ModListPanel::check_category(int index) {
    if (QAbstractButton* button = m_caption_buttons->button(index)) {
        button->setChecked(true);
    }
}

void ModListPanel::show_items(const std::vector<ModListItem>& items, const QStringList& names,
                              std::optional<std::size_t> highlighted) {
    m_filling = true;
    m_list->clear();
    m_items.clear();
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto* item = new QListWidgetItem(names.value(static_cast<qsizetype>(index)), m_list);
        item->setFlags(items[index].enabled
                           ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                           : Qt::NoItemFlags);
        item->setCheckState(items[index].ticked ? Qt::Checked : Qt::Unchecked);
        m_items.push_back(item);
    }
    if (highlighted && *highlighted < m_items.size()) {
        m_list->setCurrentItem(m_items[*highlighted]);
    }
    m_filling = false;
}

void ModListPanel::set_item_ticked(std::size_t index, bool ticked) {
    if (index < m_items.size()) {
        m_filling = true;
        m_items[index]->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
    }
}

void ModListPanel::highlight_item(std::size_t index) {
    if (index < m_items.size()) {
        m_filling = true;
        m_list->setCurrentItem(m_items[index]);
        m_filling = false;
    }
}

void ModListPanel::grey_item(std::size_t index) {
    if (index < m_items.size()) {
        m_filling = true;
        m_items[index]->setFlags(Qt::NoItemFlags);
        m_filling = false;
    }
}

}  // namespace vorlix::gui
