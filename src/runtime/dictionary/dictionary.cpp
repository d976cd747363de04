/*
 * Loads the word tables and dictionaries of a data file into one shared object, `loaded`, and
 * answers lookups from it. A load fills a local object and moves it over the shared one only after
 * every check has passed, so a failed load leaves the earlier contents in use. A lookup turns a
 * span or a text into a Key and searches one record's image with it. For a dictionary, the code
 * found there then selects the row of the layout that the Entry is built from.
 */
#include "runtime/dictionary/dictionary.h"

#include <cstdio>
#include <memory>
#include <new>

#include "runtime/dictionary/record_image.h"
#include "runtime/error.h"

namespace narrex {
namespace {

constexpr std::string_view kLoadTag = "DICTINIT";

struct LoadedFile {
  // Not owned. Null means that nothing has been loaded, which dict_lookup tests before it reads
  // through it.
  const DataFileLayout* layout = nullptr;
  std::array<TableImage, kWordTableCount> tables;
  std::array<DictionaryImage, kDictionaryCount> dictionaries;
} loaded;

struct FileCloser {
  // Runs on every way out of dictinit, also when memory runs out. unique_ptr does not call it for
  // a null file.
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool read_at(std::FILE* file, std::uint32_t offset, std::size_t size, std::string& bytes) {
  // The size comes from the layout, not from the file, so a file that is too short shows up as a
  // short read. The resize can throw bad_alloc, which dictinit catches.
  bytes.resize(size);
  return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(bytes.data(), 1, size, file) == size;
}

template <class Image>
bool dict_load_record(std::FILE* file, const DictRecord& record, Image& image, Checksum& checksum) {
  if (!read_at(file, record.offset, Image::size(record), image.bytes)) return false;
  checksum.add(image.bytes);
  return image.sound(record);
}

// False for a file that is damaged, or belongs to another build of the library.
bool load(std::FILE* file, const DataFileLayout& layout) {
  std::string lead;
  // The lead is derived from the layout's checksum, so a file of another build is turned away
  // before any record is read.
  if (!read_at(file, 0, kLeadBytes, lead) || lead != data_file_lead(layout.checksum)) return false;

  LoadedFile contents{.layout = &layout};
  Checksum checksum;
  for (std::size_t i = 0; i < kWordTableCount; ++i) {
    if (!dict_load_record(file, layout.tables[i], contents.tables[i], checksum)) return false;
  }
  for (std::size_t i = 0; i < kDictionaryCount; ++i) {
    if (!dict_load_record(file, layout.dictionaries[i].record, contents.dictionaries[i], checksum)) return false;
  }
  // One sum runs over the bytes of all records, tables first, so it can be compared only after the
  // last one is read.
  if (checksum.value() != layout.checksum) return false;
  loaded = std::move(contents);
  return true;
}

// Letters as the value indices that the records are written in. A GAP or a character that `inp` does not have is index
// 0, which is in no key.
class Key {
 public:
  explicit Key(std::string_view text) {
    // A longer text is cut without a report, and the lookup then goes by its first kMaxKeyLength
    // letters. The span constructor stops at the same length.
    for (const char symbol : text.substr(0, kMaxKeyLength)) append(symbol);
  }

  explicit Key(Span span) {
    const SyncMark* const end = span.right.node();
    for (SyncMark* mark = span.left.node(); mark && mark != end && length_ < kMaxKeyLength;
         mark = mark->right(Stream::inp)) {
      // A mark with no `inp` token after it adds nothing, so several marks between two letters do
      // not change the key.
      if (mark->token_follows.contains(Stream::inp)) append(static_cast<char>(*mark->token(Stream::inp)));
    }
  }

  std::string_view units() const { return {units_.data(), length_}; }

 private:
  // Does not check the length; both constructors keep within kMaxKeyLength.
  void append(char symbol) { units_[length_++] = static_cast<char>(inp_index(symbol)); }

  std::array<char, kMaxKeyLength> units_;
  std::size_t length_ = 0;
};

bool spans_text(Span span) {
  return (span.left.in(Stream::inp) && span.right.in(Stream::inp)) ||
         report_error("DICT", "A 'find' statement pointer is not defined in the find stream");
}

// The mark directly after that many letters.
Mark place(Mark start, std::uint8_t count) {
  if (count == kNoPlace) return {};
  // Each round goes to the last of the marks before a letter and then over that letter. A count of
  // 2 thus ends at the first mark after the second letter.
  for (; count > 0; --count) start = start.run_end(Stream::inp).next(Stream::inp);
  return start;
}

bool dict_table_lookup(WordTable table, const Key& key) {
  return loaded.tables[static_cast<std::size_t>(table)].contains(key.units());
}

// Places are counted from `start`.
std::optional<Entry> dict_lookup(Dictionary dictionary, const Key& key, Mark start) {
  if (!loaded.layout) return std::nullopt;
  const auto index = static_cast<std::size_t>(dictionary);
  const DictionaryDesc& desc = loaded.layout->dictionaries[index];
  const auto value = loaded.dictionaries[index].find(desc.record, key.units());
  // Codes count from 1, so code 1 is codes[0]. One outside the list is a miss and never becomes an
  // index.
  if (!value || value->code < 1 || value->code > std::ssize(desc.codes)) return std::nullopt;

  const CodeRecord& meaning = desc.codes[static_cast<std::size_t>(value->code - 1)];
  // The second text follows the first directly. With offset 10 and lengths 4 and 3, they are
  // characters 10 to 13 and 14 to 16.
  const std::string_view texts = desc.texts.substr(meaning.text_offset);
  return Entry{.code = value->code,
               .action_number = meaning.action,
               .text = texts.substr(0, meaning.text_length),
               .second_text = texts.substr(meaning.text_length, meaning.second_text_length),
               .ms = meaning.ms,
               .first_place = place(start, value->first_count),
               .second_place = place(start, value->second_count)};
}

}  // namespace

bool dictinit(const DataFileLayout& layout, const char* path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) return report_error(kLoadTag, "Can't find the dictionary file (", path, ")");
  try {
    return load(file.get(), layout) || report_error(kLoadTag, "Dictionary file corrupted");
  } catch (const std::bad_alloc&) {
    return report_error(kLoadTag, "Not enough memory to load dictionary");
  }
}

// The ends are tested first, so no Key is built from marks that are not in `inp`.
bool find_table(WordTable table, Span span) { return spans_text(span) && dict_table_lookup(table, Key(span)); }

bool find_table(WordTable table, std::string_view text) { return dict_table_lookup(table, Key(text)); }

std::optional<Entry> find_dict(Dictionary dictionary, Span span) {
  return spans_text(span) ? dict_lookup(dictionary, Key(span), span.left) : std::nullopt;
}

std::optional<Entry> find_dict(Dictionary dictionary, std::string_view text) {
  return dict_lookup(dictionary, Key(text), Mark());
}

}  // namespace narrex
