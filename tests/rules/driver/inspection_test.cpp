// The run time's inspection tools on the braids that the rules really make.

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "runtime/inspect/chart.h"
#include "runtime/inspect/saved_braid.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// Prints the whole braid, from its left end to its right, into a string by way of a logical file.
// The device writes into the local `text`, so the file is closed and the device unassigned by name
// before the function returns; otherwise a file could stay attached to a string that is gone.
std::string whole_chart() {
  DynString text;
  lfile_attach(Lfile::varout, string_device("chart", text), OpenMode::output);
  lfile_open(Lfile::varout, OpenMode::output);
  EXPECT_TRUE(vprint_braid(Lfile::varout, {vbraid_left(), vbraid_right()}, {}));
  lfile_close(Lfile::varout);
  lfile_unassign_everywhere("chart");
  return std::string(text.text());
}

TEST(Inspection, ASentenceThatIsSavedAndRestoredPrintsTheSameChart) {
  // The tokens in the braid differ from stage to stage, so the trip through the file is made at
  // each of the four.
  for (const Stage stage : {Stage::words, Stage::phones, Stage::intonation, Stage::tracks}) {
    run_until(stage, "Well, the quick brown foxes weren't jumping over 12 lazy dogs.");
    ASSERT_TRUE(vcheck_braid());
    const std::string chart = whole_chart();
    EXPECT_THAT(chart, testing::HasSubstr("| q "));

    ASSERT_TRUE(vsave_braid("sentence.braid"));
    // The braid is initialised afresh in between, so that an equal chart has to come from the
    // file.
    vbraid_init();
    ASSERT_TRUE(vrestore_braid("sentence.braid"));
    EXPECT_TRUE(vcheck_braid());
    EXPECT_EQ(whole_chart(), chart);
  }
}

// Cut short in the middle of its bodies, or with a mark's number changed there.
TEST(Inspection, ADamagedSentenceIsRefusedAndTheBraidStaysAsItWas) {
  run_until(Stage::tracks, "The quick brown fox jumps over the lazy dog.");
  ASSERT_TRUE(vsave_braid("sentence.braid"));
  std::ifstream saved("sentence.braid", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
  const std::size_t middle = bytes.size() / 2;
  const std::size_t mark = bytes.find('|', middle);
  ASSERT_NE(mark, std::string::npos);
  std::string renumbered = bytes;
  // Flipping one bit keeps the length, so this file can be read to its end but holds a wrong mark,
  // unlike the one cut short.
  renumbered[mark + 1] = static_cast<char>(renumbered[mark + 1] ^ 0x40);

  const std::string chart = whole_chart();
  const std::pair<std::string, std::string> cases[] = {
      {bytes.substr(0, middle), "Can't read saved braid \"damaged.braid\""},
      {renumbered, "The saved braid file \"damaged.braid\" (6) is unreadable"},
  };
  for (const auto& [damaged, report] : cases) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the restore reads it.
    std::ofstream("damaged.braid", std::ios::binary) << damaged;
    EXPECT_FALSE(vrestore_braid("damaged.braid"));
    EXPECT_THAT(diagnostics(), testing::HasSubstr("Error: BRAIDIO: " + report));
    EXPECT_TRUE(vcheck_braid());
    EXPECT_EQ(whole_chart(), chart);
  }
}

}  // namespace
}  // namespace narrex::test
