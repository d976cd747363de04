// User dictionaries: text files of words and their replacements, applied to the characters of the braid.
//
// A line is a key, a tab and a translation, and the last line for a key wins. The file ends at the first empty line,
// or with the first line of more than 79 characters, which is cut.
#pragma once

#include <string_view>

#include "runtime/braid/sync_mark.h"

namespace narrex {

inline constexpr int kNoUserDict = -1;

// Returns the dictionary's number, or kNoUserDict when it cannot be had or five others are loaded. A faulty line is
// reported and left out; running out of memory is reported and fails the load. A file is read only once, unless it
// had such a line or the load failed.
int load_user_dict(std::string_view file_name, std::string_view stream_name);

// Their numbers become free.
void unload_user_dicts();

// If the text of the span is a key, replaces it by the translation, between the same two marks.
bool lookup_user_dict(int number, Span span);

struct UserDicts {
  int main = kNoUserDict;  // for words as they are read
  int root = kNoUserDict;  // for roots, once their affixes are off
};

// Loads maindict.txt and rootdict.txt from the current directory.
UserDicts open_user_dicts();

}  // namespace narrex
