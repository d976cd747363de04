// The built-in dictionaries and word tables. A word table only says whether it holds a key; a dictionary gives an
// entry. They are written in dictionaries/, compiled into narrex32.nxd by the build, and searched in place: a lookup
// allocates nothing. Until they are loaded, every lookup misses.
#pragma once

#include <optional>
#include <string_view>

#include "data/data_file.h"
#include "runtime/braid/sync_mark.h"

namespace narrex {

// The layout of the data file that was built with this library.
extern const DataFileLayout kDataFileLayout;

// Loads the data file, or reports why not. The layout must outlive the lookups.
bool dictinit(const DataFileLayout& layout = kDataFileLayout, const char* path = kDataFileName);

// What a row of a list says about its key.
struct Entry {
  int code;
  std::uint8_t action_number;
  std::string_view text;         // its phones, or its text
  std::string_view second_text;  // for an action that chooses between two
  int ms;                        // the duration of a function word

  // The places that `+` marks in the key. Unset where it has none, and in a lookup by text.
  Mark first_place;
  Mark second_place;

  // As the enumeration of data/entry_action.h that serves its dictionary.
  template <class Action>
  Action action() const {
    return static_cast<Action>(action_number);
  }
};

// The key is the text of `inp` in the span. Ends that are not marks of `inp` are reported, and make a miss.
bool find_table(WordTable table, Span span);
std::optional<Entry> find_dict(Dictionary dictionary, Span span);

bool find_table(WordTable table, std::string_view text);
std::optional<Entry> find_dict(Dictionary dictionary, std::string_view text);

}  // namespace narrex
