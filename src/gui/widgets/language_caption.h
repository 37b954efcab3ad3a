#pragma once

#include <QString>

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

}  // namespace vorlix::gui
