/*
 * Checks logical files, the named channels that pass reads and writes on to the devices attached
 * to them. Input devices are read one after another as a single text, and each line read is copied
 * to the outputs attached to the same file. The later tests cover what happens when a file is
 * closed, full, unassigned or short of memory, and where error reports go once their usual channel
 * is gone. The fixture catches those reports, and each look at them empties the store.
 */
#include "io_fixture.h"
#include "support/allocation_limit.h"

namespace narrex::test {
namespace {

using LogicalFiles = IoTest;

std::string read_all(Lfile file) {
  std::string text;
  while (const std::optional<char> c = lfile_getc(file)) text += *c;
  return text;
}

TEST_F(LogicalFiles, InputFilesAreReadInTurnAndEchoed) {
  // Covers the line endings that get evened out: a carriage return, an empty line, a line that
  // already ends in a blank, and a last line without a newline. Each comes back with one blank and
  // a newline, and the empty file adds nothing.
  write_file("first", "one\r\n\ntwo \n" + std::string(200, 'x'));
  write_file("empty", "");
  DynString last("three");
  DynString echo;
  lfile_attach(Lfile::varin, disk_device("first"), OpenMode::input);
  lfile_attach(Lfile::varin, disk_device("empty"), OpenMode::input);
  lfile_attach(Lfile::varin, string_device("last", last), OpenMode::input);
  lfile_attach(Lfile::varin, string_device("echo", echo), OpenMode::output);
  lfile_open_in(Lfile::varin);

  // Before the first read there is no character to give back. The one given back below is read
  // again by read_all, but the echo has it once, since whole lines are echoed.
  EXPECT_FALSE(lfile_ungetc(Lfile::varin));
  EXPECT_EQ(lfile_getc(Lfile::varin), 'o');
  EXPECT_TRUE(lfile_ungetc(Lfile::varin));
  const std::string expected = "one \n \ntwo \n" + std::string(200, 'x') + " \nthree \n";
  EXPECT_EQ(read_all(Lfile::varin), expected);
  EXPECT_EQ(echo.text(), expected);
  EXPECT_TRUE(lfile_at_end(Lfile::varin));
  EXPECT_EQ(reports(), "");
}

// Gives its lines in turn, and leaves the line buffer empty for an empty text, as a device may that finds the end of
// its file only by trying to read past it.
class LinesDevice : public Device {
 public:
  explicit LinesDevice(std::vector<std::string_view> lines) : Device("lines"), lines_(std::move(lines)) {}

  // Must be called only while at_end is false, since it takes the front line unasked. It returns
  // true even when it leaves the buffer as it was, so the caller has to look at the buffer to see
  // whether a line came.
  bool read_line(DynString& line, std::string_view /*prompt*/) override {
    if (!lines_.front().empty()) set_line(line, lines_.front());
    lines_.erase(lines_.begin());
    return true;
  }
  bool at_end() override { return lines_.empty(); }

 private:
  // Views only, so the text must outlive the device.
  std::vector<std::string_view> lines_;
};

TEST_F(LogicalFiles, ALineLeftEmptyIsReadAgain) {
  DynString echo;
  lfile_attach(Lfile::varin, std::make_unique<LinesDevice>(std::vector<std::string_view>{"", "one", "", ""}),
               OpenMode::input);
  lfile_attach(Lfile::varin, std::make_unique<LinesDevice>(std::vector<std::string_view>{""}), OpenMode::input);
  lfile_attach(Lfile::varin, std::make_unique<LinesDevice>(std::vector<std::string_view>{"two", ""}), OpenMode::input);
  lfile_attach(Lfile::varin, string_device("echo", echo), OpenMode::output);
  lfile_open_in(Lfile::varin);

  // Each empty read is tried again, on the same device or, at its end, on the next. The second
  // device gives nothing at all and is passed over, and no empty line reaches the echo.
  std::vector<std::string> lines;
  while (lfile_read_line(Lfile::varin)) lines.emplace_back(lfile_line(Lfile::varin).text());
  EXPECT_THAT(lines, testing::ElementsAre("one \n", "two \n")) << "and the end of the last file ends the input";
  EXPECT_EQ(echo.text(), "one \ntwo \n");
  EXPECT_EQ(reports(), "");
}

TEST_F(LogicalFiles, WithNothingAttachedTheDiskFileOfTheirNameServes) {
  lfile_open_out(Lfile::varout);
  lfile_write(Lfile::varout, "first ");
  lfile_close(Lfile::varout);
  lfile_open_append(Lfile::varout);
  lfile_write(Lfile::varout, "second");
  // The file is read while varout is still open, so the write must have reached the disk by now.
  EXPECT_EQ(read_file("varout"), "first second");

  EXPECT_THROW(lfile_open_in(Lfile::varin), RuleAbort);
  EXPECT_EQ(reports(), "Error: LFILE OPEN: Opening file varin with no input file attached.\n");
  write_file("varin", "text");
  lfile_open_in(Lfile::varin);
  EXPECT_EQ(read_all(Lfile::varin), "text \n");
}

TEST_F(LogicalFiles, AnOutputFileIsSharedUntilItsLastWriterCloses) {
  for (const Lfile file : {Lfile::varout, Lfile::cmdfile}) {
    lfile_attach(file, disk_device("log"), OpenMode::output);
    lfile_open_out(file);
    lfile_puts(file, lfile_name(file), false);
  }
  // The second close must not count as the other writer's, or the write through cmdfile below
  // would fail.
  lfile_close(Lfile::varout);
  lfile_close(Lfile::varout);
  EXPECT_TRUE(lfile_puts(Lfile::cmdfile, "!", false));
  EXPECT_TRUE(lfile_unassign(Lfile::cmdfile, "log", OpenMode::output));
  EXPECT_EQ(read_file("log"), "varoutcmdfile!");
}

TEST_F(LogicalFiles, RemovingTheCurrentInputOpensTheNext) {
  DynString second("b");
  feed("a");
  lfile_attach(Lfile::wordsin, string_device("second", second), OpenMode::input);
  lfile_unassign_everywhere("input");
  EXPECT_EQ(read_all(Lfile::wordsin), "b \n");
}

TEST_F(LogicalFiles, TheStopFlagEndsADiskFileAndIsUsedUp) {
  write_file("varin", "text");
  lfile_open_in(Lfile::varin);
  set_stop_flag(true);
  EXPECT_FALSE(lfile_read_line(Lfile::varin));
  EXPECT_FALSE(stop_flag_raised());
}

TEST_F(LogicalFiles, AClosedFileRefusesEveryWriteAndReportsTheFirst) {
  EXPECT_FALSE(lfile_puts(Lfile::prmout, "a", true));
  EXPECT_FALSE(lfile_puts(Lfile::prmout, "b", true));
  EXPECT_EQ(reports(), "Error: LOGIO: Logical file prmout is not open for output.\n");
}

TEST_F(LogicalFiles, AWriteThatRunsOutOfMemoryIsRefused) {
  // Made before the limit applies, so that the allocation that fails is one of the write's own.
  const std::string text(100, 'x');
  EXPECT_FALSE(with_first_allocations(0, [&] { return lfile_puts(Lfile::sprout, text, true); }));
  EXPECT_TRUE(lfile_puts(Lfile::sprout, "kept", true));
  EXPECT_EQ(output(), "kept");
}

TEST_F(LogicalFiles, MisuseIsReported) {
  // Taking the reports after each refusal empties them, so every case sees only its own. A call
  // that succeeds gives "done", which matches none of the expected texts.
  const auto refusal = [this](bool done) { return done ? "done" : reports(); };
  using testing::HasSubstr;
  EXPECT_THAT(refusal(lfile_open(Lfile::sprout, OpenMode::input)), HasSubstr("sprout is currently opened for OUTPUT"));
  EXPECT_THAT(refusal(lfile_open(Lfile::cmdin, OpenMode::output)), HasSubstr("cmdin is currently opened for INPUT"));
  EXPECT_THAT(refusal(lfile_open("thirteenth", OpenMode::output)), HasSubstr("too many interactive lfiles"));
  EXPECT_THAT(refusal(lfile_define("sprout").has_value()), HasSubstr("sprout is already defined"));
  EXPECT_THAT(refusal(lfile_read_line(Lfile::varin)), HasSubstr("varin is not open for input"));
  EXPECT_THAT(refusal(lfile_attach(Lfile::sprout, disk_device("no/folder"), OpenMode::output)),
              HasSubstr("Can't open no/folder for output"));
  EXPECT_THAT(refusal(lfile_unassign(Lfile::varin, "x", OpenMode::input)), HasSubstr("x is not assigned to varin"));
  EXPECT_THAT(refusal(lfile_unassign(Lfile::varin, "x", OpenMode::output)), HasSubstr("file x is not defined"));

  // The order matters from here. With nothing assigned the report says so; after the failed
  // attach, x stays assigned but is not open, and the report changes.
  lfile_unassign(Lfile::cmdin, "null", OpenMode::input);
  EXPECT_THAT(refusal(lfile_read_line(Lfile::cmdin)), HasSubstr("No input files are assigned to logical file cmdin"));
  EXPECT_THAT(refusal(lfile_attach(Lfile::cmdin, disk_device("x"), OpenMode::input)),
              HasSubstr("Can't open assigned input file x"));
  EXPECT_THAT(refusal(lfile_read_line(Lfile::cmdin)), HasSubstr("No input file is open for logical file cmdin"));
}

TEST_F(LogicalFiles, AFreePlaceTakesTwentyCharactersOfANewName) {
  // Frees a place in the table, which the new name then takes, so the file found under its first
  // twenty characters is varout.
  lfile_undefine(Lfile::varout);
  EXPECT_TRUE(lfile_open("a_name_of_more_than_twenty_characters", OpenMode::append));
  EXPECT_EQ(lfile_find("a_name_of_more_than_"), Lfile::varout);
  lfile_list(Lfile::varout, Lfile::sprout);
  EXPECT_EQ(output(), "  a_name_of_more_than_ (output)\n    output files:\n      a_name_of_more_than_ (+)\n");
}

TEST_F(LogicalFiles, TheListShowsEveryFile) {
  lfile_list_all(Lfile::sprout);
  EXPECT_THAT(output(),
              testing::AllOf(testing::StartsWith("logical files:\n  pgmin (input)\n    input files:\n      null\n"),
                             testing::EndsWith("  execfile (closed)\n    no files assigned\n")));
}

TEST_F(LogicalFiles, ReportsGoToTheFirstOfCmdoutPgmoutAndStandardError) {
  // The tag is empty and the %s is printed as it stands. The message is cut at 255 characters: the
  // 6 of the first part and 249 of the x's.
  report_error("", "100%s ", std::string(1000, 'x'));
  EXPECT_EQ(reports(), "Error: 100%s " + std::string(249, 'x') + ".\n");
  EXPECT_TRUE(abort_test());

  // Closed is not the same as undefined: this report does not move on to pgmout, as the exact text
  // of the complaints below shows. Only once cmdout is undefined does pgmout take over.
  lfile_close(Lfile::cmdout);
  report_error("TAG", "nowhere to go, and no recursion");

  lfile_undefine(Lfile::cmdout);
  internal_error(7);
  EXPECT_EQ(complaints(), "Error: Internal Error: : 7.\n");

  lfile_undefine(Lfile::pgmout);
  testing::internal::CaptureStderr();
  report_error("TAG", "message");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "TAG: message.\n");
}

}  // namespace
}  // namespace narrex::test
