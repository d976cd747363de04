// Reads the text of one list into rows. dictionaries/README.md describes the format.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary_compiler/catalogue.h"

namespace narrex {

// A fault in a list. It reads "<list>.txt:<line>: <what is wrong>".
class ListError : public std::runtime_error {
 public:
  ListError(std::string_view list, int line, const std::string& message);
};

// What an entry code stands for.
struct Meaning {
  std::uint8_t action = 0;
  std::string text;
  std::string second_text;
  int ms = 0;

  auto operator<=>(const Meaning&) const = default;
};

struct Row {
  int line;
  std::string key;
  std::vector<std::uint8_t> places;  // in letters from the start of the key
  std::optional<int> code;           // where the row or its action fixes one
  Meaning meaning;
};

std::vector<Row> read_list(const ListDesc& list, std::string_view text);

}  // namespace narrex
