#pragma once

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

// An earlier version of this program named a profile's files and folder (inf_active\<profile>\,
// OPT\<profile>.txt, <profile>_missedmods.txt) with the name's 8-bit bytes, which are no UTF-8
// file name on Linux. For every name of `profiles` whose 8-bit form differs, each such path that
// exists while its UTF-8 twin does not is renamed once; a path whose twin exists stays, so no file
// is overwritten. A name that is no plain file name names no files and is passed over. A rename
// that fails is logged as "ERROR: Profile folder name (<error>)" and the others go on.
void rename_legacy_profile_paths(const LocalData& data, const TextList& profiles, LiveLog& log);

}  // namespace vorlix
