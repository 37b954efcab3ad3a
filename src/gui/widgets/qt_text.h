#pragma once

#include <QString>

#include <string>

namespace vorlix::gui {

// Every text below the GUI is UTF-8; these are the only conversions at the widgets' edge.
inline QString to_qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string to_std(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace vorlix::gui
