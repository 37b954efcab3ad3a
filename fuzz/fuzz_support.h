#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares. A target's entry function is
//     extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// it returns 0, lets an unexpected exception escape (a crash to libFuzzer and to the seed replay)
// and stops the process through require() when an oracle does not hold.

namespace vorlix::fuzz {

inline std::string_view input_bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Prints `broken` and aborts when `holds` is false, so the fuzzer keeps the input as a crash.
void require(bool holds, std::string_view broken);

// Writes bytes to a file, creating its folders; aborts when it cannot.
void write_file(const std::filesystem::path& file, std::string_view bytes);

// A whole file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& file);

// A fresh folder below the system temp folder for the whole run, removed at exit: one per
// process, since creating a folder per input would cost more than most inputs.
const std::filesystem::path& scratch_folder();

}  // namespace vorlix::fuzz
