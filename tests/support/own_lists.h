// Lets a test look words up in lists of its own, so that it does not depend on what dictionaries/ holds.
#pragma once

#include "dictionary_compiler/compiler.h"

namespace narrex::test {

// For as long as the object lives, each of these takes the place of the shipped list of its name:
//
//   const OwnLists lists({{"roots", "zorb [zarb]"}, {"unsuffixed", "zorber\nzorby"}});
//
// An engine that starts afterwards loads the shipped ones again, so start it first.
class OwnLists {
 public:
  explicit OwnLists(ListTexts texts);
  OwnLists(const OwnLists&) = delete;
  OwnLists& operator=(const OwnLists&) = delete;
  ~OwnLists();

 private:
  CompiledLists compiled_;
  DataFileLayout layout_;
};

}  // namespace narrex::test
