#include "runtime/io/plain_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/io/disk_file.h"
#include "runtime/io/dyn_string.h"
#include "runtime/io/number_text.h"
#include "support/scratch_directory.h"

namespace narrex {
namespace {

TEST(PlainText, EditingAtTheCursor) {
  DynString text("abc");
  text.seek(2);
  text.overwrite("XYZ");
  text.retreat(3);
  text.insert("12");
  EXPECT_EQ(text.text(), "ab12XYZ");
  text.erase(99);
  text.advance(5);
  text.overwrite("!");
  text.retreat(99);
  EXPECT_EQ(text.rest(), "ab12!");
}

TEST(PlainText, Escapes) {
  EXPECT_EQ(str_unescape(R"(\1011\q\a\n\\)"), "A1qa\n\\");
  EXPECT_EQ(str_unescape(R"(a\)"), R"(a\)");
  EXPECT_EQ(str_unescape(R"(<a\>b>c)", '<', '>'), "a>b");
  EXPECT_EQ(str_unescape("a>", '<', '>'), std::nullopt);
  EXPECT_EQ(show_escaped(std::string(66, 'a') + "\x80\x80"), std::string(66, 'a') + R"('\xffffff80')");
}

TEST(PlainText, Shortening) {
  EXPECT_EQ(str_copy_trunc("abcdef", 6), "abcdef");
  EXPECT_EQ(str_copy_trunc("abcdef", 5), "ab...");
  EXPECT_EQ(str_copy_trunc("abcdef", 2), "..");
}

TEST(PlainText, StrictIntegers) {
  EXPECT_EQ(parse_int("-  12 "), -12);
  EXPECT_EQ(parse_int("2147483647"), 2147483647);
  for (const char* text : {"", "- ", "12x", "1 2", "+1", " -1", "2147483648"})
    EXPECT_EQ(parse_int(text), std::nullopt) << text;
}

TEST(DiskFiles, Names) {
  EXPECT_EQ(fname_dir(R"(a\b\c.d)"), R"(a\b)");
  EXPECT_EQ(fname_dir("c.d"), "");
  EXPECT_EQ(fname_stem(R"(a.b\c.d.e)"), "c");
  EXPECT_EQ(fname_with_ext("voice.WAV", "wav", "par"), "voice.par");
  EXPECT_EQ(fname_with_ext("voice.1", "wav", "par"), "voice.1.par");
  EXPECT_TRUE(fname_has_ext("voice", ""));
  EXPECT_FALSE(fname_has_ext("voice.", ""));
}

TEST(DiskFiles, SizesAndTheSearchAlongPath) {
  const ScratchDirectory directory;
  write_file(R"(second\tool)", "12345");
  EXPECT_EQ(file_size(R"(second\tool)"), 5u);
  EXPECT_EQ(file_size("missing"), 0u);

  const std::string path = std::getenv("PATH");
  setenv("PATH", "first:second", 1);
  EXPECT_EQ(path_search("tool"), "second");
  EXPECT_EQ(path_search("missing"), std::nullopt);
  EXPECT_EQ(path_search(R"(given\missing)"), "given");
  setenv("PATH", path.c_str(), 1);
}

}  // namespace
}  // namespace narrex
