/*
 * Checks that `write_klatt_script` adds one line to the script for each call, with the program
 * chosen by the current voice and the parameter file numbered by the argument.
 */
#include "rules/driver/klatt_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "rules/driver/state.h"
#include "rules/driver/voices.h"
#include "runtime/io/io_statements.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

TEST(KlattScript, NamesTheSynthesiserThatSuitsTheVoice) {
  restart_engine();
  lfile_open_out(Lfile::cmdfile);
  lfile_open_out(Lfile::execfile);
  for (const int voice : {1, 2, 3}) {
    settings.cur_voice = voice_preset(voice).voice;
    // The 10 keeps the two numbers apart: voice 2 must give prmout12, not prmout2.
    write_klatt_script(voice + 10);
  }
  // Closing writes out what is still buffered before the script is read back.
  lfile_close(Lfile::cmdfile);
  lfile_close(Lfile::execfile);

  std::ifstream script("execfile");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(script), {}),
            "runklatt prmout11.par\nrunklatt4 prmout12.par\nrunklatt3 prmout13.par\n");
}

}  // namespace
}  // namespace narrex::test
