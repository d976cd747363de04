// Fresh logical files in a scratch directory, with the error reports and the complaints about the input caught.
//
// Reports are caught in room taken beforehand, so that those made where memory runs short are seen too.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/io/io_statements.h"
#include "support/braid_text.h"
#include "support/scratch_directory.h"

namespace narrex::test {

class IoTest : public testing::Test, ScratchDirectory {
 protected:
  IoTest() {
    fresh_braid();
    lfile_init_table();
    lfile_attach(Lfile::cmdout, std::make_unique<Kept>("reports", reports_), OpenMode::output);
    lfile_attach(Lfile::pgmout, std::make_unique<Kept>("complaints", complaints_), OpenMode::output);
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
  std::string output() {
    std::string text(output_.text());
    output_.clear();
    return text;
  }

 private:
  // Takes no memory for what fits in its room.
  class Kept : public Device {
   public:
    Kept(std::string_view name, std::string& text) : Device(name), text_(text) { text_.reserve(1 << 16); }
    bool write(std::string_view text, bool /*flush*/) override {
      return ran_with_memory([&] { text_ += text; });
    }

   private:
    std::string& text_;
  };

  static std::string take(std::string& written) {
    std::string text = written;
    written.clear();
    return text;
  }

  DynString input_;
  std::string reports_;
  std::string complaints_;
  DynString output_;
};

}  // namespace narrex::test
