// Files on disk and their names. In a name, a backslash separates directories and the first dot starts the extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace narrex {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

// Null when the file cannot be opened. The mode is that of fopen.
FileHandle open_file(std::string_view name, const char* mode);

// The next line without its line end, LF or CR LF, in the room given; nothing at the end of the file. Of a longer line
// only what fills the room is read, and the rest is left for the next call. It takes no memory.
struct LineRead {
  std::string_view text;
  bool whole;  // the line ended here
};
std::optional<LineRead> read_text_line(std::FILE* file, std::span<char> room);

// The same for a line of any length.
std::optional<std::string> read_text_line(std::FILE* file);

// Whether the file can be opened for reading.
bool file_exists(std::string_view name);

// In bytes, 0 when it cannot be told.
std::size_t file_size(std::string_view name);
std::size_t file_size_of(std::FILE* file);

std::string_view fname_base(std::string_view path);
std::string_view fname_dir(std::string_view path);
std::string_view fname_stem(std::string_view path);

// Ignores case. Only a name without a dot has the empty extension.
bool fname_has_ext(std::string_view name, std::string_view ext);

std::string fname_replace_ext(std::string_view name, std::string_view ext);

// Replaces the extension if it is `old_ext`, and otherwise adds to it.
std::string fname_with_ext(std::string_view name, std::string_view old_ext, std::string_view ext);

// The directory that the name gives, or else the first one of PATH that holds such a file.
std::optional<std::string> path_search(std::string_view name);

}  // namespace narrex
