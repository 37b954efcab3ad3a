#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

// Mod id -> media stamp (field 5) of the first catalog record with that id.
using MediaStamps = std::unordered_map<std::string, std::string>;
MediaStamps media_stamps_by_id(const TextList& mod_catalog);

// The mods whose media archive the server answered "not found" for, each with the media stamp
// its catalog record had then (media_not_on_server.txt, "<id>,<stamp>" per line). Asking again
// gets the same answer until the stamp changes, and over TLS each such request costs a stalled
// data connection, so the start-up skips these until then.
class MediaNotOnServer {
public:
    // A missing file is an empty list; lines without an id and a stamp are skipped. Throws
    // vorlix::Error when the file cannot be read.
    static MediaNotOnServer load(const LocalData& data);
    // Writes the list crash-safe; throws vorlix::Error when it cannot be written.
    void save(const LocalData& data) const;

    bool empty() const { return m_stamps.empty(); }
    bool contains(const std::string& mod_id, std::string_view media_stamp) const;
    // Returns whether the list changed.
    bool add(const std::string& mod_id, const std::string& media_stamp);
    // Returns whether the mod was on the list.
    bool forget(const std::string& mod_id);

private:
    // Sorted, so the file does not change when the set does not.
    std::map<std::string, std::string> m_stamps;
};

}  // namespace vorlix
