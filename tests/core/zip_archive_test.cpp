#include "core/zip_archive.h"

#include "platform/error.h"
#include "temp_dir.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::ZipTestEntry;

std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "no vorlix::Error thrown";
    return {};
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ZipArchive, RefusesTheWholeArchiveWhenAnEntryEscapes) {
    struct Case {
        ZipTestEntry entry;
        const char* named_as;
    };
    const Case cases[] = {
        {{"../evil.txt", "x"}, "../evil.txt"},
        {{"a/../../evil.txt", "x"}, "a/../../evil.txt"},
        {{"..\\evil.txt", "x"}, "..\\evil.txt"},
        {{"a\\..\\..\\evil.txt", "x"}, "a\\..\\..\\evil.txt"},
        {{"/tmp/evil.txt", "x"}, "/tmp/evil.txt"},
        {{"\\evil.txt", "x"}, "\\evil.txt"},
        {{"C:\\evil.txt", "x"}, "C:\\evil.txt"},
        {{"C:evil.txt", "x"}, "C:evil.txt"},
        {{"a/b:stream", "x"}, "a/b:stream"},
        {{"\\\\server\\share\\evil.txt", "x"}, "\\\\server\\share\\evil.txt"},
        {{"\\\\?\\C:\\evil.txt", "x"}, "\\\\?\\C:\\evil.txt"},
        {{"a/\x01.txt", "x"}, "a/\\x01.txt"},
        {{"", "x"}, "\"\""},
        {{"../", "", ZipTestEntry::Kind::folder}, "../"},
        {{"link", "/etc/passwd", ZipTestEntry::Kind::symlink}, "link"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const fs::path archive = dir / "bad.zip";
        test::make_zip(archive, {{"FILES/1/good.txt", "good"}, c.entry, {"z.txt", "z"}});
        fs::create_directory(dir / "target");
        const std::string message =
            error_of([&] { extract_archive(archive, dir / "target" / "inner"); });
        EXPECT_TRUE(contains(message, c.named_as)) << message;
        EXPECT_TRUE(contains(message, archive.string())) << message;
        EXPECT_TRUE(fs::is_empty(dir / "target")) << c.named_as;
        EXPECT_EQ(test::tree_entries(dir.path()), (std::vector<std::string>{"bad.zip", "target"}))
            << c.named_as;
    }
}

TEST(ZipArchive, MergesIntoExistingFoldersOfAnotherCase) {
    test::TempDir dir;
    fs::create_directories(dir / "data/FILES/512");
    test::write_file(dir / "data/FILES/512/MultiUse.txt", "old");
    const fs::path archive = dir / "512.zip";
    test::make_zip(archive, {{"Files\\512\\mods\\a.txt", "a"},
                             {"files/512/MODS/b.txt", "b"},
                             {"FILES\\512\\multiuse.TXT", "new"},
                             {"Files\\512\\empty\\", "", ZipTestEntry::Kind::folder}});
    extract_archive(archive, dir / "data");
    EXPECT_EQ(test::tree_entries(dir / "data"),
              (std::vector<std::string>{"FILES", "FILES/512", "FILES/512/MultiUse.txt",
                                        "FILES/512/empty", "FILES/512/mods", "FILES/512/mods/a.txt",
                                        "FILES/512/mods/b.txt"}));
    EXPECT_EQ(test::read_file(dir / "data/FILES/512/MultiUse.txt"), "new");
}

TEST(ZipArchive, OverwritesExistingFilesAndKeepsOthers) {
    test::TempDir dir;
    test::write_file(dir / "data/MEDIA/512.jpg", "old picture");
    test::write_file(dir / "data/MEDIA/other.jpg", "other");
    const fs::path archive = dir / "512_media.zip";
    test::make_zip(archive, {{"MEDIA/512.jpg", "new"}, {"MEDIA/512.txt", "text"}});
    extract_archive(archive, dir / "data");
    EXPECT_EQ(test::read_file(dir / "data/MEDIA/512.jpg"), "new");
    EXPECT_EQ(test::read_file(dir / "data/MEDIA/512.txt"), "text");
    EXPECT_EQ(test::read_file(dir / "data/MEDIA/other.jpg"), "other");
}

TEST(ZipArchive, DamagedArchivesThrowWithTheArchivePath) {
    test::TempDir dir;
    const std::string data(5000, 'q');
    const fs::path good = dir / "good.zip";
    test::make_zip(good, {{"a.txt", "a"}, {"b.bin", data + "MARK" + data, {}, true}});
    const std::string bytes = test::read_file(good);

    std::string bad_crc = bytes;
    bad_crc[bad_crc.find("MARK")] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated.zip", bytes.substr(0, bytes.size() / 2)},
        {"tail_cut.zip", bytes.substr(0, bytes.size() - 10)},
        {"bad_crc.zip", bad_crc},
        {"not_a_zip.zip", "this is no archive"},
        {"empty_file.zip", ""},
    };
    for (const Case& c : cases) {
        test::write_file(dir / c.name, c.bytes);
        const fs::path target = dir / "target" / c.name;
        const std::string message = error_of([&] { extract_archive(dir / c.name, target); });
        EXPECT_TRUE(contains(message, (dir / c.name).string())) << message;
        // Never half a file under its final name, nor a stray temporary.
        EXPECT_FALSE(fs::exists(target / "b.bin")) << c.name;
        if (fs::exists(target)) {
            for (const auto& entry : fs::directory_iterator(target)) {
                EXPECT_EQ(entry.path().filename(), "a.txt") << c.name;
            }
        }
    }
    EXPECT_TRUE(
        contains(error_of([&] { extract_archive(dir / "bad_crc.zip", dir / "t"); }), "CRC"));
}

TEST(ZipArchive, LimitsRefuseBeforeWriting) {
    test::TempDir dir;
    const fs::path archive = dir / "big.zip";
    test::make_zip(archive, {{"a.txt", std::string(600, 'a')}, {"b.txt", std::string(600, 'b')}});
    struct Case {
        ExtractLimits limits;
        const char* reason;
    };
    const Case cases[] = {
        {{.max_entries = 1}, "2 entries"},
        {{.max_entry_bytes = 500}, "larger than 500"},
        {{.max_total_bytes = 1000}, "beyond 1000"},
    };
    for (const Case& c : cases) {
        const std::string message =
            error_of([&] { extract_archive(archive, dir / "t", c.limits); });
        EXPECT_TRUE(contains(message, c.reason)) << message;
        EXPECT_FALSE(fs::exists(dir / "t"));
    }
    extract_archive(archive, dir / "t",
                    {.max_entries = 2, .max_entry_bytes = 600, .max_total_bytes = 1200});
    EXPECT_EQ(test::tree_entries(dir / "t"), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// Rewrites the uncompressed size of the only entry in its local and central headers.
std::string with_declared_size(std::string bytes, std::uint32_t size) {
    const auto put = [&](size_t offset) {
        for (int i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        }
    };
    put(bytes.find(std::string("PK\x03\x04", 4)) + 22);
    put(bytes.find(std::string("PK\x01\x02", 4)) + 24);
    return bytes;
}

// libzip reads on past an entry's declared size; a bomb declares a small one.
TEST(ZipArchive, TheDeclaredSizeCapsAnEntryAsItIsWritten) {
    test::TempDir dir;
    const fs::path honest = dir / "honest.zip";
    test::make_zip(honest, {{"bomb.bin", std::string(1 << 20, '\0')}});
    const fs::path lying = dir / "lying.zip";
    test::write_file(lying, with_declared_size(test::read_file(honest), 100));

    for (const ExtractLimits limits : {ExtractLimits{}, ExtractLimits{.max_entry_bytes = 4096}}) {
        const std::string message = error_of([&] { extract_archive(lying, dir / "t", limits); });
        EXPECT_TRUE(contains(message, "bomb.bin")) << message;
        EXPECT_TRUE(contains(message, "exceeds the 100 bytes the archive declares")) << message;
        EXPECT_FALSE(fs::exists(dir / "t/bomb.bin"));
    }
}

TEST(ZipArchive, ListsEntryNamesWithSlashesWithoutJudgingThem) {
    test::TempDir dir;
    const fs::path archive = dir / "names.zip";
    test::make_zip(archive, {{"TEMPimpINF\\deep\\7.txt", "7"},
                             {"TEMPimpOPT/", "", ZipTestEntry::Kind::folder},
                             {"..\\evil.txt", "x"},
                             {"Prof\xC3\xA9\\a\xFF.txt", "raw"}});
    EXPECT_EQ(archive_entry_names(archive),
              (std::vector<std::string>{"TEMPimpINF/deep/7.txt", "TEMPimpOPT/", "../evil.txt",
                                        "Prof\xC3\xA9/a\xFF.txt"}));
    EXPECT_EQ(test::tree_entries(dir.path()), std::vector<std::string>{"names.zip"});

    test::write_file(dir / "empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_TRUE(archive_entry_names(dir / "empty.zip").empty());

    test::write_file(dir / "not_a_zip.zip", "this is no archive");
    const std::string message = error_of([&] { archive_entry_names(dir / "not_a_zip.zip"); });
    EXPECT_TRUE(contains(message, (dir / "not_a_zip.zip").string())) << message;
    EXPECT_THROW(archive_entry_names(dir / "absent.zip"), Error);
}

TEST(ZipWriter, WritesFolderTreesSubfoldersFirstWithBackslashes) {
    test::TempDir dir;
    const fs::path work = dir / "tempexport";
    test::write_file(work / "TEMPimpOPT/options.txt", "options");
    test::write_file(work / "TEMPimpOPT/Fav.skin", "fav");
    test::write_file(work / "TEMPimpINF/512.txt", "\\mods\\1.0\\a.wotmod\r\n");
    test::write_file(work / "TEMPimpINF/deep/er/7.txt", "7");
    test::write_file(work / "TEMPimpINF/deep/6.txt", "6");

    const fs::path archive = dir / "profile.VX2C";
    ZipWriter writer(archive);
    writer.add_folder_tree(work / "TEMPimpOPT", "TEMPimpOPT\\");
    writer.add_folder_tree(work / "TEMPimpINF", "TEMPimpINF\\");
    writer.add_bytes("note.txt", "bytes");
    writer.add_file(work / "TEMPimpOPT/options.txt", "copy.txt");
    writer.close();

    EXPECT_EQ(test::zip_entry_names(archive),
              (std::vector<std::string>{"TEMPimpOPT\\Fav.skin", "TEMPimpOPT\\options.txt",
                                        "TEMPimpINF\\deep\\er\\7.txt", "TEMPimpINF\\deep\\6.txt",
                                        "TEMPimpINF\\512.txt", "note.txt", "copy.txt"}));
    EXPECT_EQ(test::zip_entry_data(archive, "TEMPimpINF\\512.txt"), "\\mods\\1.0\\a.wotmod\r\n");

    extract_archive(archive, dir / "data");
    EXPECT_EQ(test::read_file(dir / "data/TEMPimpINF/deep/er/7.txt"), "7");
    EXPECT_EQ(test::read_file(dir / "data/TEMPimpOPT/options.txt"), "options");
    EXPECT_EQ(test::read_file(dir / "data/note.txt"), "bytes");
    EXPECT_EQ(test::read_file(dir / "data/copy.txt"), "options");
}

TEST(ZipWriter, ReplacesAnExistingArchiveOnlyOnSuccess) {
    test::TempDir dir;
    const fs::path archive = dir / "out.zip";
    test::write_file(archive, "previous");
    test::write_file(dir / "src/a.txt", "a");
    {
        ZipWriter writer(archive);
        writer.add_file(dir / "src/a.txt", "a.txt");
        EXPECT_THROW(writer.add_file(dir / "src/missing.txt", "m.txt"), Error);
        fs::remove(dir / "src/a.txt");
        EXPECT_THROW(writer.close(), Error);
    }
    EXPECT_EQ(test::read_file(archive), "previous");
    EXPECT_EQ(test::tree_entries(dir.path()), (std::vector<std::string>{"out.zip", "src"}));

    {
        ZipWriter writer(archive);
        writer.add_bytes("a.txt", "a");
        // Destroyed without close(): nothing changes.
    }
    EXPECT_EQ(test::read_file(archive), "previous");

    ZipWriter writer(archive);
    writer.add_bytes("a.txt", "first");
    writer.add_bytes("a.txt", "second");
    writer.close();
    EXPECT_EQ(test::zip_entry_names(archive), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(test::zip_entry_data(archive, "a.txt"), "second");
    EXPECT_THROW(writer.add_bytes("b.txt", "b"), Error);
}

TEST(ZipWriter, AnArchiveWithoutEntriesIsAValidEmptyZip) {
    test::TempDir dir;
    const fs::path archive = dir / "empty.zip";
    test::write_file(archive, "previous");
    fs::create_directories(dir / "empty_folder");
    ZipWriter writer(archive);
    writer.add_folder_tree(dir / "empty_folder", "TEMPimpINF\\");
    writer.close();
    EXPECT_TRUE(test::zip_entry_names(archive).empty());
    extract_archive(archive, dir / "t");
    EXPECT_TRUE(fs::is_empty(dir / "t"));
}

TEST(ZipWriter, AMissingFolderTreeThrows) {
    test::TempDir dir;
    ZipWriter writer(dir / "a.zip");
    EXPECT_THROW(writer.add_folder_tree(dir / "absent", "TEMPimpINF\\"), Error);
}

}  // namespace
}  // namespace vorlix
