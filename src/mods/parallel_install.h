#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "mods/mod_context.h"

namespace vorlix {

class PathResolver;

// What a loop of install_mod_files over `mod_ids` through `game` would do, with
// `after_installed(i)` (the mod's options, its progress and log lines) after the i-th mod was
// installed, but with the files of many mods copied on up to `workers` threads. The game directory
// ends the same: the same files with the same bytes (of two mods that bring a file, the later one's
// copy wins, and both lists name it), the same lists, MultiUse.txt applied per mod.
// after_installed runs on the calling thread, in batch order. A mod whose options may write into
// the game (options_may_write_game) gets its after_installed before any later mod's file is
// copied, so a later mod's copy still overwrites what the options changed.
// When an installation fails, after_installed has run for the mods before it; the files that it
// and the later mods created are taken out again (so no list is needed for them), and its error is
// thrown. With one worker it is that loop.
void install_mods_in_parallel(const ModContext& context, const std::vector<std::string>& mod_ids,
                              PathResolver& game, std::size_t workers,
                              const std::function<void(std::size_t)>& after_installed);

}  // namespace vorlix
