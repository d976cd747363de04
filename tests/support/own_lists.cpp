/*
 * Compiles a test's lists into a data file and initialises the dictionary from it; the destructor
 * initialises it from the shipped file again.
 */
#include "support/own_lists.h"

#include <gtest/gtest.h>

#include "runtime/dictionary/dictionary.h"
#include "support/scratch_directory.h"

namespace narrex::test {
namespace {

ListTexts with_shipped_lists(ListTexts texts) {
  // merge leaves entries that are already there, so the test's list wins over a shipped one of the
  // same name.
  texts.merge(read_lists(NARREX_LISTS));
  return texts;
}

}  // namespace

OwnLists::OwnLists(ListTexts texts)
    : compiled_(compile_lists(with_shipped_lists(std::move(texts)))), layout_(compiled_.layout()) {
  const ScratchDirectory directory;
  write_file(kDataFileName, compiled_.data_file);
  EXPECT_TRUE(dictinit(layout_));
}

OwnLists::~OwnLists() { EXPECT_TRUE(dictinit(kDataFileLayout, NARREX_DATA_FILE)); }

}  // namespace narrex::test
