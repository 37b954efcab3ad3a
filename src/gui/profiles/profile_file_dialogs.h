#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace vorlix::gui {

// The open and save dialogs for a profile archive (.VX2C); nothing when the player cancels.
std::optional<std::filesystem::path> choose_archive_to_import(QWidget* parent);
std::optional<std::filesystem::path> choose_archive_to_export(QWidget* parent);

}  // namespace vorlix::gui
