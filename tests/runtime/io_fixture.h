// Fresh logical files in a scratch directory, with the error reports and the complaints about the input caught.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "runtime/io/io_statements.h"
#include "support/braid_text.h"
#include "support/scratch_directory.h"

namespace narrex::test {

class IoTest : public testing::Test, ScratchDirectory {
 protected:
  IoTest() {
    fresh_braid();
    lfile_init_table();
    lfile_attach(Lfile::cmdout, string_device("reports", reports_), OpenMode::output);
    lfile_attach(Lfile::pgmout, string_device("complaints", complaints_), OpenMode::output);
    lfile_attach(Lfile::sprout, string_device("output", output_), OpenMode::output);
    lfile_open(Lfile::sprout, OpenMode::output);
  }
  ~IoTest() override {
    lfile_init_table();
    set_stop_flag(false);
  }

  // Makes the text all that `wordsin` has to read.
  void feed(std::string_view text, std::string_view physical_name = "input") {
    lfile_undefine(Lfile::wordsin);
    lfile_define("wordsin");
    input_.assign(text);
    lfile_attach(Lfile::wordsin, string_device(physical_name, input_), OpenMode::input);
    lfile_open(Lfile::wordsin, OpenMode::input);
  }

  // What has been written to `cmdout`, `pgmout` and `sprout` since the last look.
  std::string reports() { return take(reports_); }
  std::string complaints() { return take(complaints_); }
  std::string output() { return take(output_); }

 private:
  static std::string take(DynString& written) {
    std::string text(written.text());
    written.clear();
    return text;
  }

  DynString input_;
  DynString reports_;
  DynString complaints_;
  DynString output_;
};

}  // namespace narrex::test
