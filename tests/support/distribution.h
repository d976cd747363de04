// A scratch directory for tests of what the build gathers in dist/, on the system's own platform layer.
#pragma once

#include <cstdlib>

#include "support/scratch_directory.h"

namespace narrex::test {

class Distribution : public ScratchDirectory {
 public:
  // The sound card swallows what it is given, and leaves a copy in played.raw.
  Distribution() { set_sound_card("pcm.default { type file; slave.pcm { type null } file played.raw; format raw }"); }
  ~Distribution() { unsetenv("ALSA_CONFIG_PATH"); }

  void remove_sound_card() const { set_sound_card(""); }

  static std::filesystem::path built(std::string_view name) { return std::filesystem::path(NARREX_DIST) / name; }

  static void copy_data_files() {
    for (const char* name : {"narrex32.nxd", "maindict.txt", "rootdict.txt"}) std::filesystem::copy(built(name), name);
  }

 private:
  void set_sound_card(std::string_view configuration) const {
    write_file(path() / "alsa.conf", configuration);
    setenv("ALSA_CONFIG_PATH", (path() / "alsa.conf").c_str(), 1);
  }
};

}  // namespace narrex::test
