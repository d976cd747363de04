/*
 * Starts the runtime with its data file absent, one byte short, altered by one bit and finally
 * intact, and expects success without a pending abort from the intact file alone.
 */
#include "runtime/start.h"

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "runtime/error.h"
#include "support/scratch_directory.h"

namespace narrex::test {
namespace {

TEST(StartUp, FailsOnADataFileThatIsMissingCutShortOrDamaged) {
  const std::string shipped = read_file(NARREX_DATA_FILE);
  std::string damaged = shipped;
  // The length stays right, so only the contents can betray the damage.
  damaged[shipped.size() / 2] ^= 1;
  const ScratchDirectory directory;

  EXPECT_FALSE(rt_start()) << "missing";
  for (const std::string& contents : {shipped.substr(0, shipped.size() - 1), damaged}) {
    write_file(kDataFileName, contents);
    abort_clear();
    EXPECT_FALSE(rt_start()) << contents.size();
    EXPECT_TRUE(abort_test());
  }
  write_file(kDataFileName, shipped);
  abort_clear();
  EXPECT_TRUE(rt_start());
  EXPECT_FALSE(abort_test());
}

}  // namespace
}  // namespace narrex::test
