// What the fuzz targets share: a scratch directory that holds the engine's data, and a way to fail loudly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace narrex::fuzz {

// The current directory from the first call on, with copies of the data files that the build made. It is removed
// when the program ends normally, and kept after a fault.
const std::filesystem::path& scratch_directory();

void write_file(const std::filesystem::path& name, std::span<const std::uint8_t> bytes);

// Reads all the transcription there is: what nobody reads stays from one text to the next.
void read_transcription();

// Prints what went wrong, with the input, and ends the process so that the fuzzer keeps the input.
[[noreturn]] void fault(std::string_view what, std::span<const std::uint8_t> input);

}  // namespace narrex::fuzz
