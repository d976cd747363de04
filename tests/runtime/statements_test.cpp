// The statements by which rules change the braid.

#include "runtime/braid_changes.h"
#include "runtime/io_fixture.h"

namespace narrex::test {
namespace {

using Statements = IoTest;

TEST_F(Statements, InitialisingNoStreamsEmptiesEveryOne) {
  const auto m = braid_of("ab");
  put_phones("xy", m[0], m[2]);
  vinit_streams(StreamSet{});
  EXPECT_EQ(show(Stream::inp), "");
  EXPECT_EQ(show(Stream::phone), "");
}

}  // namespace
}  // namespace narrex::test
