#pragma once

#include <filesystem>
#include <optional>

#include <QString>

class QWidget;

namespace vorlix::gui {

// The open and save dialogs for a profile archive (.VX2C); nothing when the player cancels. They
// open in `folder` (the player's home when it is empty or gone), the save dialog with
// `proposed_name` filled in.
std::optional<std::filesystem::path> choose_archive_to_import(QWidget* parent,
                                                              const QString& folder);
std::optional<std::filesystem::path> choose_archive_to_export(QWidget* parent,
                                                              const QString& folder,
                                                              const QString& proposed_name);

}  // namespace vorlix::gui
