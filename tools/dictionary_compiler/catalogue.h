// Every list of dictionaries/: its name, its record in the data file, and what its rows may hold.
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "data/data_file.h"

namespace narrex {

// The word by which a row names an action.
struct ActionName {
  // Its rows give it that many strings of phones, or texts.
  template <class Action>
  ActionName(std::string_view word, Action action, int text_count = 0)
      : name(word), number(static_cast<std::uint8_t>(action)), texts(text_count) {}

  // These codes stand for it whatever the list holds; a row gets the first.
  template <class Action>
  ActionName(std::string_view word, Action action, std::initializer_list<int> own_codes) : ActionName(word, action) {
    codes = own_codes;
  }

  std::string_view name;
  std::uint8_t number;
  int texts;
  std::vector<int> codes;
};

struct ListDesc {
  enum class Keys {
    lower_case,    // looked up after the words have been made
    as_written,    // looked up in the raw text
    split,         // lower case, with a + at the place where the word divides
    may_be_split,  // lower case, with a + after each of the first two syllables or after none
  };
  enum class Value {
    none,
    action,     // every row names one
    phones,     // [bIld]
    syllables,  // phones, of which those of two syllables have a stress digit before each: [0bx1kHz]
    text,       // "feet"
    duration,   // 120ms
  };

  std::string_view name;  // of its file, less ".txt"
  std::variant<WordTable, Dictionary> record;
  Keys keys = Keys::lower_case;
  Value value = Value::none;
  std::vector<ActionName> actions;
};

const std::vector<ListDesc>& catalogue();

}  // namespace narrex
