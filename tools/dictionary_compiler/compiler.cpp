/*
 * Turns the texts of the lists into the bytes of the data file and the code tables that go with
 * it. compile_lists() parses each list and hands its rows to Compiler, which sorts them by key,
 * gives dictionary rows their codes through CodeTable and builds one image for each table or
 * dictionary. finish() must follow the last add(), because the checksum and the offsets depend on
 * all the images.
 */
#include "dictionary_compiler/compiler.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "data/tokens.h"
#include "dictionary_compiler/list_reader.h"

namespace narrex {
namespace {

// Compared with where an item starts, not where it ends, so the last one may run past this limit.
constexpr std::size_t kMaxOffset = 0xffff;
constexpr char kFirstLetterOfRoots2 = 'm';

// The dictionaries come first in the file, but for the last of them, which follows these word tables.
constexpr std::array<std::size_t, kWordTableCount> kTableOrder = {
    28, 29, 30, 13, 31, 32, 33, 34, 35, 36, 37, 21, 20, 22, 23, 25, 24, 38, 39, 26, 5,  2,
    3,  6,  4,  7,  12, 10, 8,  11, 40, 41, 42, 43, 44, 27, 18, 45, 46, 9,  1,  47, 48, 49,
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 0,  64, 14, 15, 16, 17, 19};

// Low byte first: 0x1234 becomes 0x34, 0x12. The value must fit in 16 bits, or its higher bits are
// lost.
void append_uint16(std::string& bytes, std::size_t value) {
  bytes += static_cast<char>(value & 0xff);
  bytes += static_cast<char>(value >> 8);
}

// The rows by their keys as the file holds them: in value indices, with the NUL.
std::map<std::string, const Row*> in_key_order(const ListDesc& list, const std::vector<Row>& rows) {
  // The map points into the rows, so they must outlive it.
  std::map<std::string, const Row*> sorted;
  for (const Row& row : rows) {
    std::string key;
    for (const char symbol : row.key) key += static_cast<char>(inp_index(symbol));
    const auto [earlier, added] = sorted.emplace(key + '\0', &row);
    if (!added) {
      throw ListError(list.name, row.line,
                      '"' + row.key + "\" is also in line " + std::to_string(earlier->second->line));
    }
  }
  return sorted;
}

// The codes of one dictionary. Rows that fix no code share one when they mean the same, and get the lowest free ones.
class CodeTable {
 public:
  // The order of the three passes keeps fixed codes free. If the first row fixes none and the
  // second fixes 1 for another meaning, the first gets 2; had it been served at once, it would
  // have taken 1.
  CodeTable(const ListDesc& list, const std::vector<Row>& rows) : list_(list) {
    for (const ActionName& action : list.actions) {
      for (const int code : action.codes) define(code, {.action = action.number}, 0);
    }
    for (const Row& row : rows) {
      if (row.code) define(*row.code, row.meaning, row.line);
    }
    int free_code = 1;
    for (const Row& row : rows) {
      if (codes_.contains(row.meaning)) continue;
      while (meanings_.contains(free_code)) ++free_code;
      define(free_code, row.meaning, row.line);
    }
  }

  int code_of(const Row& row) const { return row.code ? *row.code : codes_.at(row.meaning); }

  void move_into(CompiledLists::CompiledDictionary& dictionary) {
    dictionary.codes = std::move(records_);
    dictionary.texts = std::move(texts_);
  }

 private:
  // Defining a code again with the same meaning changes nothing. Codes start at 1, since code n
  // has its record at n - 1.
  void define(int code, const Meaning& meaning, int line) {
    const auto [earlier, added] = meanings_.emplace(code, meaning);
    if (earlier->second != meaning) {
      throw ListError(list_.name, line, "code " + std::to_string(code) + " already stands for something else");
    }
    if (!added) return;
    if (texts_.size() > kMaxOffset) throw ListError(list_.name, line, "the texts outgrow their 16-bit offsets");

    codes_.emplace(meaning, code);
    const auto number = static_cast<std::size_t>(code);
    // A gap between codes is filled with default records: with only 1 and 3 defined, record 2
    // exists but has no meaning.
    records_.resize(std::max(records_.size(), number));
    records_[number - 1] = {.text_offset = static_cast<std::uint16_t>(texts_.size()),
                            .text_length = static_cast<std::uint8_t>(meaning.text.size()),
                            .second_text_length = static_cast<std::uint8_t>(meaning.second_text.size()),
                            .action = meaning.action,
                            .ms = static_cast<std::uint16_t>(meaning.ms)};
    texts_ += meaning.text + meaning.second_text;
  }

  const ListDesc& list_;
  std::map<int, Meaning> meanings_;
  std::map<Meaning, int> codes_;
  std::vector<CodeRecord> records_;
  std::string texts_;
};

class Compiler {
 public:
  // Takes the rows by value because those of roots are reordered and cut in two.
  void add(const ListDesc& list, std::vector<Row> rows) {
    if (const auto* table = std::get_if<WordTable>(&list.record)) return add_table(*table, list, rows);

    const Dictionary dictionary = std::get<Dictionary>(list.record);
    if (dictionary == Dictionary::roots1) {
      // Stable, so that each half keeps the order of the list, in which free codes are handed out.
      // Equal keys share their first letter, so looking for duplicates within each half is enough.
      const auto second_half = std::stable_partition(
          rows.begin(), rows.end(), [](const Row& row) { return row.key.front() < kFirstLetterOfRoots2; });
      add_dictionary(Dictionary::roots2, list, {second_half, rows.end()});
      rows.erase(second_half, rows.end());
    }
    add_dictionary(dictionary, list, rows);
  }

  CompiledLists finish() && {
    // The checksum comes first because the lead contains it. It takes the images in index order,
    // not in the order they have in the file.
    Checksum checksum;
    for (const std::string& image : table_images_) checksum.add(image);
    for (const std::string& image : dictionary_images_) checksum.add(image);
    result_.checksum = checksum.value();

    result_.data_file = data_file_lead(result_.checksum);
    for (std::size_t i = 0; i + 1 < kDictionaryCount; ++i) place(result_.dictionaries[i].record, dictionary_images_[i]);
    // An index missing from kTableOrder would leave its table out of the file, with its offset
    // still 0.
    for (const std::size_t i : kTableOrder) place(result_.tables[i], table_images_[i]);
    place(result_.dictionaries.back().record, dictionary_images_.back());
    return std::move(result_);
  }

 private:
  // The size includes the NUL but not the places and code of a dictionary entry: a key of two
  // symbols adds 3.
  static void count(DictRecord& record, const std::string& key) {
    ++record.entries;
    record.key_bytes += static_cast<std::uint32_t>(key.size());
  }

  void add_table(WordTable table, const ListDesc& list, const std::vector<Row>& rows) {
    const auto index = static_cast<std::size_t>(table);
    for (const auto& [key, row] : in_key_order(list, rows)) {
      count(result_.tables[index], key);
      table_images_[index] += key;
    }
  }

  // The image is a 16-bit offset for each entry, then the entries: key, two places, code. Offsets
  // count from the first entry, not from the start of the image. After a key of two symbols the
  // next entry is at 3 + 2 + 2 = 7.
  void add_dictionary(Dictionary dictionary, const ListDesc& list, const std::vector<Row>& rows) {
    const auto index = static_cast<std::size_t>(dictionary);
    CodeTable codes(list, rows);
    std::string offsets;
    std::string entries;
    for (const auto& [key, row] : in_key_order(list, rows)) {
      if (entries.size() > kMaxOffset) throw ListError(list.name, row->line, "the keys outgrow their 16-bit offsets");
      count(result_.dictionaries[index].record, key);
      append_uint16(offsets, entries.size());
      entries += key;
      for (std::size_t i = 0; i < 2; ++i)
        entries += static_cast<char>(i < row->places.size() ? row->places[i] : kNoPlace);
      append_uint16(entries, static_cast<std::size_t>(codes.code_of(*row)));
    }
    dictionary_images_[index] = offsets + entries;
    codes.move_into(result_.dictionaries[index]);
  }

  void place(DictRecord& record, const std::string& image) {
    // Taken before the image is appended, so it counts the lead and all that was placed earlier.
    record.offset = static_cast<std::uint32_t>(result_.data_file.size());
    result_.data_file += image;
  }

  CompiledLists result_{};
  std::array<std::string, kWordTableCount> table_images_;
  std::array<std::string, kDictionaryCount> dictionary_images_;
};

}  // namespace

ListTexts read_lists(const std::filesystem::path& directory) {
  ListTexts texts;
  for (const ListDesc& list : catalogue()) {
    const std::string name(list.name);
    std::ifstream file(directory / (name + ".txt"), std::ios::binary);
    if (!file) throw ListError(name, 1, "the file cannot be read");
    texts[name].assign(std::istreambuf_iterator<char>(file), {});
  }
  return texts;
}

CompiledLists compile_lists(const ListTexts& texts) {
  Compiler compiler;
  for (const ListDesc& list : catalogue()) {
    // A list without a text is passed over; its record keeps zero entries but still gets an
    // offset.
    if (const auto text = texts.find(list.name); text != texts.end()) compiler.add(list, read_list(list, text->second));
  }
  return std::move(compiler).finish();
}

DataFileLayout CompiledLists::layout() const {
  DataFileLayout result{.checksum = checksum, .tables = tables};
  std::ranges::transform(dictionaries, result.dictionaries.begin(), [](const CompiledDictionary& dictionary) {
    return DictionaryDesc{dictionary.record, dictionary.codes, dictionary.texts};
  });
  return result;
}

}  // namespace narrex
