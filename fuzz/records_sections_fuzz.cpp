// The catalog record splitter, the marker-delimited sections and the catalog index built on them,
// on any bytes a server or a hand-edited file may hold.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/sections.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "fuzz_support.h"
#include "mods/mod_catalog.h"

namespace {

using vorlix::fuzz::require;

std::string without_commas(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return c != ','; });
    return kept;
}

// Expects fields that are not empty, as the comma is left out while the line is still empty.
// check_record makes sure of that before it calls this.
std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : ",") + field;
    }
    return line;
}

// Splitting only drops separating commas: every other byte stays, in order, and the fields
// written out again split the same way.
void check_record(const std::string& line) {
    const std::vector<std::string> fields = vorlix::split_record(line);
    std::string all;
    for (const std::string& field : fields) {
        require(!field.empty(), "split_record gave an empty field");
        // A comma may stay only when a quote comes before it: in 'a,b' the quote is at 0 and the
        // comma at 2, which passes. With no quote at all find_first_of gives npos, which is above
        // any position, so the check fails.
        require(
            field.find(',') == std::string::npos || field.find_first_of("'\"") < field.find(','),
            "a comma outside a quoted run stayed in a field");
        all += field;
    }
    // Commas are taken out of both sides because a quoted comma stays in its field while a
    // separating one is dropped; what remains must match byte for byte.
    require(without_commas(all) == without_commas(line), "split_record lost or added bytes");
    // The joined line has single commas where the input may have had runs of them: fields a and b
    // from "a,,b" are written as "a,b" and must split into the same two.
    require(vorlix::split_record(joined(fields)) == fields,
            "the fields written out again split another way");
}

// Takes the earliest match for each line and goes on searching behind it, so the order counts and
// the other list may have lines in between. An empty part always fits.
bool is_subsequence(const vorlix::TextList& part, const vorlix::TextList& whole) {
    auto next = whole.begin();
    for (const std::string& line : part) {
        next = std::find(next, whole.end(), line);
        if (next == whole.end()) {
            return false;
        }
        // Steps past the match, so one line cannot serve twice: {a, a} is not found in {a, b}.
        ++next;
    }
    return true;
}

// Lines 0 and 1 are the markers, the rest is the list they are looked for in.
void check_sections(const vorlix::TextList& lines) {
    // The checks below need two different, non-empty markers. The size is tested first, since
    // lines[0] and lines[1] are read right after it.
    if (lines.size() < 2 || lines[0].empty() || lines[1].empty() || lines[0] == lines[1]) {
        return;
    }
    const std::string& start = lines[0];
    const std::string& end = lines[1];
    const vorlix::TextList body(lines.begin() + 2, lines.end());

    const std::vector<std::string> entries = vorlix::section_entries(body, start, end);
    require(std::none_of(entries.begin(), entries.end(), [](const auto& e) { return e.empty(); }),
            "section_entries kept an empty line");
    require(is_subsequence(entries, body), "section_entries gave a line the list lacks");

    vorlix::TextList removed = body;
    vorlix::remove_block(removed, start, end);
    // Every marker must be gone, including unpaired or repeated ones, wherever the input put them.
    require(!vorlix::find_line(removed, start) && !vorlix::find_line(removed, end),
            "a marker survived remove_block");
    require(is_subsequence(removed, body), "remove_block changed or moved a line");

    std::vector<std::string> new_entries;
    // Marker lines are kept out of the new entries: written inside the block, one would itself
    // read as a marker and the block could not come back as given.
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(new_entries),
                 [&](const std::string& entry) { return entry != start && entry != end; });
    vorlix::TextList replaced = body;
    // Works on the untouched body, not on the list remove_block has emptied, so old blocks are
    // still there when the new one goes in.
    vorlix::replace_block(replaced, start, end, new_entries);
    require(vorlix::section_entries(replaced, start, end) == new_entries,
            "replace_block's block is not the one section_entries finds");
}

// The catalog's index answers as a scan over its records does: the last record of an id wins, a
// category keeps the file order, records without a category field are skipped.
void check_catalog(const vorlix::TextList& lines) {
    // Two maps are filled by a plain scan and serve as the expected answers: one keeps the last
    // record of each id, the other all the lines of each category in file order.
    const vorlix::ModCatalog catalog(lines);
    std::map<std::string, std::vector<std::string>> last_of_id;
    std::map<std::string, std::vector<std::string>> category_lines;
    for (const std::string& line : lines) {
        std::vector<std::string> fields = vorlix::split_record(line);
        if (fields.size() < 3) {
            continue;
        }
        category_lines[fields[2]].push_back(line);
        // Has to come after the category line above, as it moves the fields away. The key is still
        // intact here: std::move is only a cast, and the move happens in the assignment. A later
        // record of the same id overwrites the earlier one.
        last_of_id[fields[1]] = std::move(fields);
    }
    for (const auto& [id, fields] : last_of_id) {
        const vorlix::ModLookup found = catalog.lookup(id, {});
        require(found.name == fields[0] && found.category_key == fields[2],
                "lookup gave another record than the last of its id");
        // Asks only for some answer, not for this id, because two records of a category may share
        // a name.
        require(!catalog.mod_of_list_item(fields[0], fields[2]).empty(),
                "a record's name is not found in its category");
    }
    for (const auto& [category, expected] : category_lines) {
        std::vector<std::string> records;
        for (const vorlix::ModRecord& record : catalog.mods_of_category(category)) {
            records.push_back(record.line());
        }
        // Whole lines are compared, so repeated records count too, even those whose id a later
        // record took over.
        require(records == expected, "mods_of_category differs from the file order");
    }
    // The same lines are now read as server settings. The check runs one way: every id listed as
    // disabled must be reported so, and nothing is asked about other ids.
    const vorlix::ServerSections sections = vorlix::parse_server_sections(lines);
    const vorlix::ModRestrictions restrictions(sections);
    for (const std::string& id : sections.disabled_mods) {
        require(restrictions.is_disabled(id), "a mod of the disabled section is not disabled");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vorlix::TextList lines = vorlix::split_lines(vorlix::fuzz::input_bytes(data, size));
    for (const std::string& line : lines) {
        // Each line is tested as a record before check_catalog relies on split_record for its
        // expected answers.
        check_record(line);
    }
    check_sections(lines);
    check_catalog(lines);
    return 0;
}
