/*
 * Runs the built narrex-say through the shell and checks its exit status, what it prints and the
 * files it leaves. A test calls output() for a run that must succeed without a word on stderr, or
 * complaint() for one that must fail with a single line. Both go through run(), which leaves the
 * two streams in files named stdout and stderr.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/distribution.h"

namespace narrex::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class Say : public testing::Test, protected Distribution {
 protected:
  // Both take what follows the program's name in a shell command. The first returns what it prints.
  static std::string output(const std::string& arguments) {
    EXPECT_EQ(run(arguments), 0) << arguments;
    EXPECT_EQ(read_file("stderr"), "") << arguments;
    return read_file("stdout");
  }
  static std::string complaint(const std::string& arguments, int status = 1) {
    EXPECT_EQ(run(arguments), status) << arguments;
    std::string line = read_file("stderr");
    EXPECT_THAT(line, testing::MatchesRegex("narrex-say: [^\n]+\n"));
    return line;
  }

 private:
  static int run(const std::string& arguments) {
    // The redirections stand before the arguments so that a later one among these wins: with <text
    // the program reads that file instead of /dev/null.
    const std::string command = '"' + built("narrex-say").string() + "\" </dev/null >stdout 2>stderr " + arguments;
    const int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1, which matches none of the expected statuses 0,
    // 1 and 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(Say, SpeaksUntilAllIsPlayed) {
  EXPECT_EQ(output("Hello there."), "");
  EXPECT_GT(fs::file_size("played.raw"), 11025u);
}

TEST_F(Say, TranscribesItsArgumentsOrElseItsInput) {
  // The length is given because the text holds a NUL: 6 + 1 + 6 + 1 = 14 characters. Without it
  // the view would end after [1zip].
  write_file("text", std::string_view("[1zip]\0[1zEp]\n", 14));
  EXPECT_EQ(output("--phonemes <text"), "[1zip] [1zEp]\n");
  EXPECT_EQ(output("'[1sEt]' --phonemes '[1mEt]' <text"), "[1sEt] [1mEt]\n");
  EXPECT_EQ(output("--phonemes"), "\n");
  EXPECT_THAT(output("--phonemes -- --help"), HasSubstr("[1hElp]"));
  EXPECT_FALSE(fs::exists("played.raw"));
}

TEST_F(Say, NamesTheSoundFilesThatItWrote) {
  EXPECT_EQ(output("--wav One here. Two here. Three here."), "braid1.wav\nbraid2.wav\nbraid3.wav\n");
  EXPECT_THAT(read_file("braid3.wav"), testing::StartsWith("RIFF"));
  EXPECT_EQ(output("--wav Only one."), "braid1.wav\n");
  EXPECT_EQ(output("--wav"), "");
  EXPECT_FALSE(fs::exists("played.raw"));
}

// A quotation that ends in a comma makes no phrase of its own, in the first sentence as in any other.
TEST_F(Say, ItsOwnCommandsHideNoQuotationThatOpensTheText) {
  const std::string quoted = "\"[1zIb] [1zab],\" [1zob] [1zEb].";
  EXPECT_EQ(output("--phonemes '" + quoted + "'"), "[1zIb] [1zab] [1zob] [1zEb].\n");
  EXPECT_EQ(output("--wav '" + quoted + " " + quoted + "'"), "braid1.wav\nbraid2.wav\n");
  // Equal sizes show that the quotation is treated alike at the start of the text and after
  // another sentence.
  EXPECT_EQ(fs::file_size("braid1.wav"), fs::file_size("braid2.wav"));
}

TEST_F(Say, PrefersTheDataOfTheCurrentDirectory) {
  copy_data_files();
  write_file("maindict.txt", "zep\t[1sEt]\n");
  EXPECT_EQ(output("--phonemes zep"), "[1sEt]\n");

  write_file("maindict.txt", "");
  EXPECT_THAT(complaint("Hi"), HasSubstr("maindict.txt or rootdict.txt in " + path().string()));
  // maindict.txt is still empty here, so this also checks which of the two complaints comes first.
  write_file("narrex32.nxd", "cut short");
  EXPECT_THAT(complaint("Hi"), HasSubstr("narrex32.nxd is missing or damaged"));
}

TEST_F(Say, Usage) {
  EXPECT_THAT(output("--help"), testing::StartsWith("Usage: narrex-say"));
  EXPECT_THAT(complaint("--wave Hi", 2), HasSubstr("--wave: see --help"));
  EXPECT_THAT(complaint("--wav --phonemes Hi", 2), HasSubstr("not both"));
}

TEST_F(Say, AnOutputThatFailsGetsOneLineOfAdvice) {
  EXPECT_THAT(complaint("--phonemes Hi >/dev/full"), HasSubstr("standard output"));
  // A directory that already has the name of the first sound file keeps the program from opening
  // it for writing.
  fs::create_directory("braid1.wav");
  EXPECT_THAT(complaint("--wav Hi"), HasSubstr("cannot write the sound files"));
  remove_sound_card();
  EXPECT_THAT(complaint("Hi"), HasSubstr("try --wav"));
}

}  // namespace
}  // namespace narrex::test
