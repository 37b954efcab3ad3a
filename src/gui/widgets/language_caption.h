#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

#include <string_view>

#include "app/app_state.h"
#include "gui/widgets/qt_text.h"

namespace vorlix::gui {

// The chosen language's text for a caption key, or the designed caption when the table has none.
inline QString language_caption(const AppState& state, std::string_view key,
                                const QString& designed) {
    const auto found = state.language_texts.captions.find(key);
    return found != state.language_texts.captions.end() && !found->second.empty()
               ? to_qt(found->second)
               : designed;
}

// The text `holder` showed for `key` before any language captioned it, kept on it the first
// time: after a language change to a block without the key the designed text comes back, not
// the previous language's.
inline QString designed_caption(QObject& holder, std::string_view key, const QString& shown) {
    const QByteArray name =
        QByteArray("designed ") + QByteArray(key.data(), static_cast<qsizetype>(key.size()));
    const QVariant kept = holder.property(name.constData());
    if (kept.isValid()) {
        return kept.toString();
    }
    holder.setProperty(name.constData(), shown);
    return shown;
}

// The language's text for `key`, else the text `holder` was designed with (see designed_caption).
inline QString caption_or_designed(const LanguageTexts& texts, std::string_view key,
                                   QObject& holder, const QString& shown) {
    const QString designed = designed_caption(holder, key, shown);
    const auto found = texts.captions.find(key);
    return found != texts.captions.end() ? to_qt(found->second) : designed;
}

// A control's caption (its text()) from the language, else its designed text.
template <typename Control>
void show_caption(const LanguageTexts& texts, std::string_view key, Control* control) {
    control->setText(caption_or_designed(texts, key, *control, control->text()));
}

}  // namespace vorlix::gui
