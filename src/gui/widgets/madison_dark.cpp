/*
 * Builds the dark palette from the header's colour constants and installs it on the application
 * with the Fusion style and the compiled-in style sheet. apply_madison_dark drives this: resources
 * are registered first, because the sheet is read from a resource path, and style, palette and
 * sheet follow. The palette function touches no application state, so it also works by itself.
 */
#include "gui/widgets/madison_dark.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

// Outside any namespace, as the resource initialiser's name requires.
static void init_resources() {
    Q_INIT_RESOURCE(resources);
}

namespace vorlix::gui {

void register_gui_resources() {
    // The static's initialiser runs once, even when several threads arrive together; the comma
    // expression gives the void call a bool to store.
    static const bool registered = (init_resources(), true);
    static_cast<void>(registered);
}

QPalette madison_dark_palette() {
    QPalette palette;
    const QColor window(k_madison_window);
    const QColor text(k_madison_text);
    const QColor dim(k_madison_dim_text);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(k_madison_base));
    palette.setColor(QPalette::AlternateBase, QColor(k_madison_panel));
    palette.setColor(QPalette::ToolTipBase, QColor(k_madison_panel));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dim);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(k_madison_panel));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(k_madison_accent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(k_madison_accent).lighter(130));
    // The bevel shades derive from the window colour and follow a change to it: lighter(130)
    // raises its HSV value of 42 to about 54.
    palette.setColor(QPalette::Light, window.lighter(160));
    palette.setColor(QPalette::Midlight, window.lighter(130));
    palette.setColor(QPalette::Mid, window.darker(120));
    palette.setColor(QPalette::Dark, window.darker(160));
    palette.setColor(QPalette::Shadow, Qt::black);
    // setColor without a group writes every group, so the disabled overrides must come after those
    // calls or they would be overwritten.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, dim);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(k_madison_border));
    return palette;
}

void apply_madison_dark(QApplication& application) {
    register_gui_resources();
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(madison_dark_palette());
    QFile sheet(QStringLiteral(":/madison_dark.qss"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }
}

}  // namespace vorlix::gui
