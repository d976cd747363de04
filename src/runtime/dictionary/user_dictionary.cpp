/*
 * Reads word lists from text files into hash tables and replaces the text of a span by its
 * translation. load_user_dict finds or fills one of five places and gives its index as the number,
 * which lookup_user_dict later takes. Each line goes through enter(), which splits and checks it,
 * and insert(), which copies it into the table. Faulty lines cost only themselves, while a
 * shortage of memory ends the load. The places are shared by the whole process and are freed only
 * all together.
 */
#include "runtime/dictionary/user_dictionary.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "runtime/braid/braid.h"
#include "runtime/dictionary/hash_table.h"
#include "runtime/error.h"
#include "runtime/io/disk_file.h"
#include "runtime/io/field_text.h"
#include "runtime/io/plain_text.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "USER DICT";
constexpr int kMaxDictionaries = 5;
constexpr std::size_t kMaxLineLength = 79;
constexpr std::size_t kFileBytesPerBucket = 15;  // so that chains stay short

class UserDict {
 public:
  UserDict(std::string_view file_name, Stream stream) : file_name_(file_name), stream_(stream) {}

  // The same file loaded for another stream is a separate dictionary, since its characters are
  // checked against that stream.
  bool is(std::string_view file_name, Stream stream) const { return file_name == file_name_ && stream == stream_; }
  bool faultless() const { return faultless_; }

  // False when the file is missing or memory runs out, which ends the reading. A faulty line is left out. The file
  // counts as read only once every line of it has been entered: until then a later load reads it again.
  bool load() {
    std::array<char, kMaxLineLength + 1> room;  // one more, to tell a long line
    const FileHandle file = open_file(file_name_, "r");
    std::optional<LineRead> line = file ? read_text_line(file.get(), room) : std::nullopt;
    if (!line) return report_error(kTag, "User dictionary file ", file_name_, " not found");
    // The table is sized from the whole file before any line is entered: 1500 bytes give 100
    // buckets.
    const std::size_t buckets = file_size_of(file.get()) / kFileBytesPerBucket;
    const int size = static_cast<int>(std::min<std::size_t>(buckets, std::numeric_limits<int>::max()));
    // A new table replaces that of an earlier load, so a second reading does not add the same
    // lines again. If the file could not be opened, the earlier table is still there.
    if (!ran_with_memory([&] { entries_ = Entries(size, true); })) {
      return report_error(kTag, "Could not build hash table for user dictionary");
    }
    bool faultless = true;
    // Only a line that is empty as read ends the file. One that becomes empty by trimming is
    // passed over by enter().
    for (; line && !line->text.empty(); line = read_text_line(file.get(), room)) {
      const Line read = enter(line->text.substr(0, kMaxLineLength));
      // Leaves faultless_ false, so the next load of this file tries again.
      if (read == Line::no_memory) return false;
      faultless = faultless && read == Line::fine;
      // A line of 80 characters fills the room. Its first 79 have been entered, and the loop stops
      // before the rest could be taken for a line of its own.
      if (line->text.size() > kMaxLineLength) break;
    }
    faultless_ = faultless;
    return true;
  }

  bool lookup(Span span) const {
    if (!span.left.in(stream_)) return report_error(kTag, "Left sync mark for dictionary lookup not in stream");
    if (!span.right.in(stream_)) return report_error(kTag, "Right sync mark for dictionary lookup not in stream");
    // An entered key has at most 77 characters, 79 less the tab and one character of translation,
    // so a text cut at this limit matches none.
    const std::string* translation = entries_->find(vspan_text(stream_, span, kMaxLineLength + 1));
    // The last test before the braid is changed: a missing key or marks out of order leave it as
    // it was.
    if (!translation || !vsync_left_of(span.left, span.right)) return false;
    vdelete_tokens(stream_, span);
    return vset_token_text(stream_, span.right, *translation);
  }

 private:
  enum class Line { fine, faulty, no_memory };

  Line enter(std::string_view line) {
    line = trim(line);
    if (line.empty()) return Line::fine;
    // Without a tab this is the length of the line, so the whole line becomes the key and the
    // translation is empty, which is reported below. With one, the translation still begins with
    // the tab until it is trimmed.
    const std::size_t tab = std::min(line.find('\t'), line.size());
    const std::string_view key = trim(line.substr(0, tab));
    const std::string_view translation = trim(line.substr(tab));
    if (!check_characters(key) || !check_characters(translation)) return Line::faulty;
    if (translation.empty()) {
      report_error(kTag, "Missing translation value for key ", key);
      return Line::faulty;
    }
    return insert(key, translation) ? Line::fine : Line::no_memory;
  }

  // False, reported, when memory runs out.
  bool insert(std::string_view key, std::string_view translation) {
    std::string key_copy;
    std::string translation_copy;
    // Each copy is made in a step of its own, so that the report can tell which of them ran out of
    // memory.
    if (!ran_with_memory([&] { key_copy = key; })) return report_error(kTag, "No memory for allocating dictionary key");
    if (!ran_with_memory([&] { translation_copy = translation; })) {
      return report_error(kTag, "No memory for allocating translation value");
    }
    if (!ran_with_memory([&] { entries_->insert(std::move(key_copy), std::move(translation_copy)); })) {
      // `key` still views the line that was read, while key_copy may already have been moved from.
      return report_error(kTag, "Error inserting key ", key, " into user dictionary hash table");
    }
    return true;
  }

  bool check_characters(std::string_view text) const {
    // An index of 0 means that the stream has no such character. The index function is the
    // projection, so `invalid` points at the character itself and can be reported.
    const auto invalid = std::ranges::find(text, 0, stream_ == Stream::inp ? inp_index : phone_index);
    return invalid == text.end() || report_error(kTag, "Invalid character (", *invalid, ") found in user dictionary");
  }

  std::string file_name_;
  Stream stream_;
  // A key given twice keeps both lines, the later one found first. The table is made when the file is read.
  using Entries = HashTable<std::string, std::string>;
  // Empty until load() makes the table. lookup() does not test for that, so only a dictionary that
  // has loaded may be put into user_dicts.
  std::optional<Entries> entries_;
  bool faultless_ = false;
};

// By number, in room of their own, so that a dictionary can be added where memory runs short. A dictionary takes the
// first free place.
std::array<std::optional<UserDict>, kMaxDictionaries> user_dicts;

std::optional<Stream> character_stream(std::string_view name) {
  const std::optional<Stream> stream = stream_named(name);
  if (name.empty()) {
    report_error(kTag, "No stream name specified for dictionary");
  } else if (!stream) {
    report_error(kTag, "Stream name ", name, " does not exist");
  } else if (!vis_char_stream(*stream)) {
    report_error(kTag, "Stream ", name, " is not a single character stream for association with user dictionary");
  } else {
    return stream;
  }
  return std::nullopt;
}

}  // namespace

int load_user_dict(std::string_view file_name, std::string_view stream_name) {
  const std::optional<Stream> stream = character_stream(stream_name);
  if (!stream) return kNoUserDict;
  // Places fill from the front and are emptied together, so no free place comes before a loaded
  // dictionary, and a match is found before the first free one.
  const auto place = std::ranges::find_if(
      user_dicts, [&](const std::optional<UserDict>& dict) { return !dict || dict->is(file_name, *stream); });
  const auto number = static_cast<int>(place - user_dicts.begin());
  // A dictionary that had faulty lines is read again here and keeps its number.
  if (place != user_dicts.end() && *place) return (*place)->faultless() || (*place)->load() ? number : kNoUserDict;

  UserDict dict(file_name, *stream);
  // Loading into a local first keeps the place free when the load fails. With all five places
  // taken the file is still read and its errors reported, but the result is dropped.
  if (!dict.load() || place == user_dicts.end()) return kNoUserDict;
  place->emplace(std::move(dict));
  return number;
}

void unload_user_dicts() { user_dicts.fill(std::nullopt); }

bool lookup_user_dict(int number, Span span) {
  if (number < 0 || number >= kMaxDictionaries) {
    return report_error(kTag, "Invalid dictionary number of ", number, " given to callDictLookup function");
  }
  const std::optional<UserDict>& dict = user_dicts[static_cast<std::size_t>(number)];
  return dict ? dict->lookup(span) : report_error(kTag, "Dictionary number ", number, " not defined");
}

UserDicts open_user_dicts() {
  // Initializers run in order, so with all places free maindict.txt gets number 0 and, if it
  // loads, rootdict.txt gets 1. One that fails leaves kNoUserDict without stopping the other.
  return {.main = load_user_dict("maindict.txt", "inp"), .root = load_user_dict("rootdict.txt", "inp")};
}

}  // namespace narrex
