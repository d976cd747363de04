// The parameter trace: a text file with the synthesiser's settings, the names of its parameters, and their values in
// every frame.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "synth/param_vector.h"
#include "synth/synth_config.h"

namespace narrex {

// While no file is open, writing does nothing.
class Trace {
 public:
  bool open(const std::string& name);

  // False when something could not be written.
  bool close();

  void write_settings(const SynthConfig& config);
  void write_format();
  void write_frame(const ParamVector& params) {
    if (file_) write_values(params);
  }

 private:
  void write_values(const ParamVector& params);
  void write(const std::string& text);

  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace narrex
