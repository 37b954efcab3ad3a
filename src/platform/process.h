#pragma once

#include <string_view>

namespace vorlix::platform {

// Whether a process runs whose executable is named `executable_name` ("WorldOfTanks.exe"),
// compared without case against each process's file name and against its whole executable text
// (a Wine process shows its Windows path, "C:\...\WorldOfTanks.exe"). An empty name never matches.
// Throws vorlix::Error when the process list cannot be read at all.
bool is_process_running(std::string_view executable_name);

}  // namespace vorlix::platform
