#include "runtime/inspect/saved_braid.h"

#include "runtime/braid_changes.h"
#include "runtime/inspect/braid_script.h"
#include "runtime/inspect/chart.h"
#include "runtime/io_fixture.h"

namespace narrex::test {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

class SavedBraid : public IoTest {
 protected:
  std::string saved() {
    EXPECT_TRUE(vsave_braid("saved"));
    return read_file("saved");
  }
  bool restore(std::string_view bytes) {
    write_file("given", bytes);
    return vrestore_braid("given");
  }
  std::string chart() {
    chart_print(Lfile::sprout, {vbraid_left(), vbraid_right()}, {});
    return output();
  }

  // Marks 3 and 4 around a letter and a word.
  static std::vector<Mark> one_word(std::string_view text = "a") {
    auto m = braid_of(text);
    vinsert_token(range_2pt({m.front(), m.back()}, Stream::word), word_token(258));
    return m;
  }
};

TEST_F(SavedBraid, TheFileKeepsItsLayout) {
  one_word();
  const std::string bytes = saved();
  EXPECT_THAT(bytes, testing::StartsWith("\0\0\0\0\1\0\0inp\0\0\x08\1name\0\xff\xff\0\x61\0\1"s));
  EXPECT_THAT(bytes, HasSubstr("}\xff\xfe|\0\3\xff\0\0\0\0|\0\4\xff\0\0\0\0}\0\0|\0\3\xfe\3{\1"s));
  EXPECT_THAT(bytes, HasSubstr("}\0\3|\0\3\0\xff{\1\2\0\1\2\xff\xff\6\1\0\0|\0\4\0\xff}\0\4}"s));
  EXPECT_THAT(bytes, testing::EndsWith("}\0\x25}\0\x26y"s));
}

TEST_F(SavedBraid, ComesBackAsItWas) {
  std::mt19937 random(3);
  for (int round = 0; round < 10; ++round) {
    const auto m = one_word("{y|}");
    KlattToken voice = klatt_token(-7);
    voice.stretch_fac = 1.25e-7;
    vinsert_token(range_2pt({m[0], m[2]}, Stream::klatt), voice);
    for (int step = 0; step < 20 * round; ++step) change_at_random(random);
    const std::string before = chart();
    const std::string bytes = saved();

    braid.nonsequential_streams = {};
    ASSERT_TRUE(restore(bytes));
    EXPECT_TRUE(vcheck_braid());
    EXPECT_EQ(chart(), before);
    EXPECT_EQ(braid.nonsequential_streams, Stream::inp);
    EXPECT_TRUE(vdump_script(Lfile::pgmout));
  }
}

TEST_F(SavedBraid, DamageIsNamedAndLeavesTheBraidAlone) {
  const auto m = one_word();
  const std::string bytes = saved();
  const auto with = [&](const std::string& from, const std::string& to) {
    return std::string(bytes).replace(bytes.find(from), from.size(), to);
  };
  const std::pair<std::string, const char*> cases[] = {
      {bytes.substr(0, 2), "Can't read saved braid \"given\" (1 0 0 () 32 2)"},
      {"x" + bytes, "The saved braid file \"given\" (10) is unreadable"},
      {with("\0\1"s, "\0\2"s), "(12)"},
      {with("inp", std::string(100, 'i')), "(1)"},
      {with("\x08\1name", "\x09\1name"), "is for a braid with the wrong # fields"},
      {with("\x08\1name", "\x08\2name"), "wrong nonseq"},
      {with("}\xff\xfe", "|\xff\xfe"), "(3)"},
      {with("}\0\x26"s, ""), "(4)"},
      {with("}\0\x26"s, "}\0\x27"s), "(5)"},
      {with("|\0\3\xfe\3"s, "|\0\5\xfe\3"s), "(6)"},
      {with("|\0\4\0\xff"s, "|\0\3\3\xff"s), "(6)"},
      {with("|\0\4\0\xff"s, ""), "(6)"},
      {with("}\0\x26"s, "}\0\x26{\0\1{\0\2"s), "(7)"},
      {with("\xfe\3{\1", "\xfe\3{\x61"), "(8)"},
      {with("\x26y", "\x26}"), "(9)"},
  };
  for (const auto& [damaged, report] : cases) {
    EXPECT_FALSE(restore(damaged));
    EXPECT_THAT(reports(), HasSubstr(report));
    ASSERT_TRUE(m[0].in(Stream::word));
  }
  EXPECT_FALSE(vrestore_braid("missing"));
  EXPECT_FALSE(vsave_braid("missing/file"));
  EXPECT_TRUE(restore(with("\x26y", "\x26uleft\0start\0\0?y"s)))
      << "names of variables and unknown tags are passed over";
}

TEST_F(SavedBraid, NoDamageGivesAnUnsoundBraid) {
  const auto m = one_word("ab");
  put_phones("Aks", m[0], m[2]);
  vinsert_token(range_2pt({m[0], m[1]}, Stream::klatt), klatt_token(1));
  const std::string bytes = saved();
  for (std::size_t i = bytes.find("}\xff\xfe"); i < bytes.size(); ++i) {
    EXPECT_FALSE(restore(bytes.substr(0, i)));
    for (const int flip : {0x01, 0x07, 0xff}) {
      std::string damaged = bytes;
      damaged[i] = static_cast<char>(damaged[i] ^ flip);
      if (!restore(damaged)) continue;
      ASSERT_TRUE(vcheck_braid());
      chart();
    }
  }
}

TEST_F(SavedBraid, TheScriptBuildsEachStreamUpToTheMarksThatItShares) {
  one_word("I'");
  ASSERT_TRUE(vdump_script(Lfile::sprout));
  const std::string script = output();
  EXPECT_THAT(script, testing::StartsWith(R"(
print "clearing..." to cmdout
set ^_inp = ^left
braid delete inp ^left...^right
)"));
  EXPECT_THAT(script, HasSubstr(R"(
print "." to cmdout
braid insert [%word !^_word ] ^_word...
braid project inp (.1) ^_word
set ^_inp = ^_word
braid insert [%word 258 !^_word ] ^_word...
braid project inp (.1) ^_word
braid insert [%inp 'I' !^_inp ] ^_inp...
braid insert [%inp '\'' !^_inp ] ^_inp...^_word
braid insert [%word !^_word ] ^_word...
print "." to cmdout
)"));
  EXPECT_THAT(script, testing::EndsWith("\nbraid delete Ms ^_Ms\nprint \"\\n\" to cmdout\n"));
}

}  // namespace
}  // namespace narrex::test
