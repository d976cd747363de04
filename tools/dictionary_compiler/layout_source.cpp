/*
 * Writes a DataFileLayout out as C++ source text. Each dictionary becomes a pair of constants, an
 * array of code records and a string of texts, numbered by its index. The closing kDataFileLayout
 * initializer names those constants, so they have to be printed before it and under the same
 * numbers.
 */
#include <sstream>

#include "dictionary_compiler/compiler.h"

namespace narrex {
namespace {

std::ostream& operator<<(std::ostream& out, const DictRecord& record) {
  return out << '{' << record.entries << ", " << record.key_bytes << ", " << record.offset << '}';
}

// The unary plus promotes a character-sized field to int, so that it is printed as a number and
// not as a character.
std::ostream& operator<<(std::ostream& out, const CodeRecord& code) {
  return out << '{' << code.text_offset << ", " << +code.text_length << ", " << +code.second_text_length << ", "
             << +code.action << ", " << code.ms << '}';
}

// Adjacent literals are joined by the compiler, so a break after every 100 characters of text
// changes nothing. A backslash and the symbol it escapes stay on one line, and an escaped question
// mark cannot form a trigraph.
void write_literal(std::ostream& out, std::string_view text) {
  constexpr std::size_t kLineLength = 100;
  out << "\n    \"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && i % kLineLength == 0) out << "\"\n    \"";
    if (text[i] == '\\' || text[i] == '"' || text[i] == '?') out << '\\';
    out << text[i];
  }
  out << '"';
}

}  // namespace

std::string layout_source(const DataFileLayout& layout) {
  std::ostringstream out;
  out << "// Made from the lists in dictionaries/ by the build. Edit those.\n\n"
         "#include \"data/data_file.h\"\n\n"
         "namespace narrex {\n";

  for (std::size_t i = 0; i < kDictionaryCount; ++i) {
    const DictionaryDesc& dictionary = layout.dictionaries[i];
    out << "\nconstexpr std::array<CodeRecord, " << dictionary.codes.size() << "> kCodes" << i << "{{\n";
    for (const CodeRecord& code : dictionary.codes) out << "    " << code << ",\n";
    out << "}};\nconstexpr std::string_view kTexts" << i << '{';
    write_literal(out, dictionary.texts);
    // This counts the characters of the text itself, without the backslashes added in the source.
    out << ", " << dictionary.texts.size() << "};\n";
  }

  // A const at namespace scope is internal to its file unless it is declared extern.
  out << "\nextern const DataFileLayout kDataFileLayout{" << layout.checksum << "U, {{\n";
  for (const DictRecord& record : layout.tables) out << "    " << record << ",\n";
  out << "}}, {{\n";
  for (std::size_t i = 0; i < kDictionaryCount; ++i) {
    out << "    {" << layout.dictionaries[i].record << ", kCodes" << i << ", kTexts" << i << "},\n";
  }
  out << "}}};\n\n}  // namespace narrex\n";
  return out.str();
}

}  // namespace narrex
