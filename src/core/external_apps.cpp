#include "core/external_apps.h"

#include "core/text_list.h"

namespace vorlix {

const std::string* ExternalApps::path_at(std::size_t index) const {
    return index < paths.size() ? &paths[index] : nullptr;
}

void ExternalApps::remove(std::size_t index) {
    if (index >= names.size()) {
        return;
    }
    if (index < paths.size()) {
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(index));
    }
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
}

ExternalApps load_external_apps(const std::filesystem::path& file) {
    ExternalApps apps;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return apps;
    }
    for (std::string& line : load_text_list(file)) {
        (apps.names.size() == apps.paths.size() ? apps.names : apps.paths)
            .push_back(std::move(line));
    }
    return apps;
}

std::size_t save_external_apps(const std::filesystem::path& file, const ExternalApps& apps) {
    TextList lines;
    for (std::size_t i = 0; i < apps.names.size(); ++i) {
        lines.push_back(apps.names[i]);
        if (const std::string* path = apps.path_at(i)) {
            lines.push_back(*path);
        }
    }
    save_text_list(file, lines);
    return lines.size();
}

}  // namespace vorlix
