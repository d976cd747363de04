// The run time's inspection tools on the braids that the rules really make.

#include <gmock/gmock.h>

#include "runtime/inspect/chart.h"
#include "runtime/inspect/saved_braid.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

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
  for (const Stage stage : {Stage::words, Stage::phones, Stage::intonation, Stage::tracks}) {
    run_until(stage, "Well, the quick brown foxes weren't jumping over 12 lazy dogs.");
    ASSERT_TRUE(vcheck_braid());
    const std::string chart = whole_chart();
    EXPECT_THAT(chart, testing::HasSubstr("| q "));

    ASSERT_TRUE(vsave_braid("sentence.braid"));
    vbraid_init();
    ASSERT_TRUE(vrestore_braid("sentence.braid"));
    EXPECT_TRUE(vcheck_braid());
    EXPECT_EQ(whole_chart(), chart);
  }
}

}  // namespace
}  // namespace narrex::test
