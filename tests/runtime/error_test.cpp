#include "runtime/error.h"

#include "io_fixture.h"
#include "support/allocation_limit.h"

namespace narrex::test {
namespace {

using ErrorReports = IoTest;

constexpr std::string_view kNoMemory = "<not enough memory to format error message>";

// The message takes a buffer of 256 bytes, and the line nothing more: under every budget the line is written, with
// the message or with the text that says why it is missing, and the hook raises the abort flag.
TEST_F(ErrorReports, ALineIsWrittenWhateverMemoryIsLeft) {
  const std::string key(40, 'k');
  const std::string whole = "Error: USER DICT: Invalid character (\xc3) in line 12 of " + key + ".\n";
  const std::string unformatted = concat("Error: USER DICT: ", kNoMemory, ".\n");
  const auto report = [&] {
    abort_clear();
    report_error("USER DICT", "Invalid character (", '\xc3', ") in line ", 12, " of ", key);
    return abort_test();
  };
  for (const std::size_t count : {0u, 1u, 2u}) {
    EXPECT_TRUE(with_first_allocations(count, report)) << count;
    EXPECT_EQ(reports(), count == 0 ? unformatted : whole) << count;
  }
  for (const std::size_t size : {0u, 64u, 255u, 256u, 1000u}) {
    EXPECT_TRUE(with_allocations_up_to(size, report)) << size;
    EXPECT_EQ(reports(), size < 256 ? unformatted : whole) << size;
  }
}

TEST_F(ErrorReports, EveryFormOfTheLineCarriesTheTextWithoutMemory) {
  const auto without_memory = [](auto call) { return with_first_allocations(0, call); };
  without_memory([] { return report_error("", "a message longer than fifteen characters"); });
  EXPECT_EQ(reports(), concat("Error: ", kNoMemory, ".\n"));
  without_memory([] { return internal_error(7); });
  EXPECT_EQ(reports(), concat("Error: Internal Error: : ", kNoMemory, ".\n"));

  lfile_close(Lfile::cmdout);  // the report of the refused write comes back to the same file
  abort_clear();
  without_memory([] { return report_error("TAG", "nowhere to go, and no recursion"); });
  EXPECT_TRUE(abort_test());
  EXPECT_EQ(reports(), "");

  lfile_undefine(Lfile::cmdout);
  lfile_undefine(Lfile::pgmout);
  testing::internal::CaptureStderr();
  without_memory([] { return report_error("TAG", "a message longer than fifteen characters"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), concat("TAG: ", kNoMemory, ".\n"));
}

}  // namespace
}  // namespace narrex::test
