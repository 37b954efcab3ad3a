#pragma once

#include <QColor>
#include <QPalette>

class QApplication;

namespace vorlix::gui {

// The colours of the "Madison Dark" look, for widgets that paint themselves.
inline constexpr QRgb k_madison_window = qRgb(0x1f, 0x23, 0x2a);
inline constexpr QRgb k_madison_panel = qRgb(0x2a, 0x2f, 0x38);
inline constexpr QRgb k_madison_base = qRgb(0x16, 0x19, 0x1e);
inline constexpr QRgb k_madison_text = qRgb(0xe4, 0xe7, 0xec);
inline constexpr QRgb k_madison_dim_text = qRgb(0x8a, 0x92, 0x9e);
inline constexpr QRgb k_madison_accent = qRgb(0x3d, 0x8e, 0xd8);
inline constexpr QRgb k_madison_border = qRgb(0x3b, 0x41, 0x4c);

QPalette madison_dark_palette();

// Registers the resources compiled into the library (style sheet, pictures: ":/pictures/...").
// They live in a static library, whose unreferenced parts the linker drops, so anything that
// loads a resource calls this first; calling it again does nothing.
void register_gui_resources();

// Sets the Fusion style, the palette and the style sheet (":/madison_dark.qss") on the whole
// application. Windows that need their own colours (the live log) set them on top.
void apply_madison_dark(QApplication& application);

}  // namespace vorlix::gui
