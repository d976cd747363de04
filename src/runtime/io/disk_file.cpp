/*
 * Reads lines and sizes of disk files, and takes file names apart by their text alone. The line
 * reader that fills a caller's buffer does the work, and the one for any length joins its pieces.
 * Existence is tested by opening the file, and path_search applies that test to one directory
 * after another.
 */
#include "runtime/io/disk_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "runtime/error.h"

namespace narrex {
namespace {

constexpr char kDirectorySeparator = '\\';
constexpr auto kNotFound = std::string_view::npos;

std::string_view without_ext(std::string_view name) { return name.substr(0, name.find('.')); }

}  // namespace

FileHandle open_file(std::string_view name, const char* mode) {
  return FileHandle(std::fopen(std::string(name).c_str(), mode));
}

// With room for 4, "abcdef" comes as "abcd", not whole, and then as "ef", whole. The text points
// into the room, so filling the room again overwrites it. The room must not be empty, or no call
// would get past a character.
std::optional<LineRead> read_text_line(std::FILE* file, std::span<char> room) {
  int c = std::getc(file);
  if (c == EOF) return std::nullopt;
  std::size_t length = 0;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    if (length == room.size()) {
      std::ungetc(c, file);
      return LineRead{{room.data(), length}, false};
    }
    room[length++] = static_cast<char>(c);
  }
  // A CR is dropped here at the line end; one that fills the room with more text behind it stays.
  if (length > 0 && room[length - 1] == '\r') --length;
  return LineRead{{room.data(), length}, true};
}

std::optional<std::string> read_text_line(std::FILE* file) {
  std::array<char, 64> room;
  std::optional<LineRead> piece = read_text_line(file, room);
  if (!piece) return std::nullopt;
  // The piece is copied before the room is filled again.
  std::string line(piece->text);
  while (!piece->whole && (piece = read_text_line(file, room))) line += piece->text;
  return line;
}

bool file_exists(std::string_view name) { return open_file(name, "r") != nullptr; }

std::size_t file_size(std::string_view name) {
  const FileHandle file = open_file(name, "rb");
  return file ? file_size_of(file.get()) : 0;
}

std::size_t file_size_of(std::FILE* file) {
  // The position is restored at the end, so a file can be measured in the middle of reading it.
  const long position = std::ftell(file);
  if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::fseek(file, position, SEEK_SET);
  return static_cast<std::size_t>(std::max(size, 0L));
}

std::string_view fname_base(std::string_view path) {
  const std::size_t separator = path.rfind(kDirectorySeparator);
  return separator == kNotFound ? path : path.substr(separator + 1);
}

std::string_view fname_dir(std::string_view path) {
  const std::size_t separator = path.rfind(kDirectorySeparator);
  return path.substr(0, separator == kNotFound ? 0 : separator);
}

std::string_view fname_stem(std::string_view path) { return without_ext(fname_base(path)); }

bool fname_has_ext(std::string_view name, std::string_view ext) {
  const std::size_t dot = name.find('.');
  if (dot == kNotFound) return ext.empty();
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return !ext.empty() && std::ranges::equal(name.substr(dot + 1), ext, {}, lower, lower);
}

std::string fname_replace_ext(std::string_view name, std::string_view ext) {
  return concat(without_ext(name), ext.empty() ? "" : ".", ext);
}

// With "ini" as the old extension and "out" as the new one, "x.ini" becomes "x.out" and "x.txt"
// becomes "x.txt.out".
std::string fname_with_ext(std::string_view name, std::string_view old_ext, std::string_view ext) {
  return fname_has_ext(name, old_ext) ? fname_replace_ext(name, ext) : concat(name, '.', ext);
}

std::optional<std::string> path_search(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Such a name is not looked up: its directory is returned whether or not the file exists.
  if (name.find(kDirectorySeparator) != kNotFound) return std::string(fname_dir(name));
  const char* const path = std::getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const std::string_view directory = rest.substr(0, rest.find(':'));
    if (file_exists(concat(directory, kDirectorySeparator, name))) return std::string(directory);
    // The last entry may have no colon behind it, so the step is limited to what is left.
    rest.remove_prefix(std::min(directory.size() + 1, rest.size()));
  }
  return std::nullopt;
}

}  // namespace narrex
