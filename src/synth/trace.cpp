/*
 * Formats the settings, the parameter names and each frame's values as lines of plain text, and
 * appends them to the file that open() creates.
 */
#include "synth/trace.h"

#include <charconv>

#include "runtime/error.h"

namespace narrex {
namespace {

// The buffer has room for the lowest float, which takes 47 characters: a sign, 39 digits, the
// point and 6 decimals.
std::string six_decimals(float value) {
  char text[64];
  return {text, std::to_chars(text, std::end(text), value, std::chars_format::fixed, 6).ptr};
}

}  // namespace

bool Trace::open(const std::string& name) {
  file_.reset(std::fopen(name.c_str(), "w"));
  return file_ != nullptr;
}

bool Trace::close() {
  if (!file_) return true;
  // The error flag must be read while the file is still open. Closing writes out what is still
  // buffered, so it can fail too, and release() keeps the deleter from closing the file again.
  const bool written = std::ferror(file_.get()) == 0;
  return std::fclose(file_.release()) == 0 && written;
}

void Trace::write_settings(const SynthConfig& config) {
  if (!file_) return;
  write(concat("/*\n\tst=", six_decimals(config.st), "\n\tsr=", six_decimals(config.sr),  //
               "\n\tnf=", config.nf, "\n\trs=", config.rs, "\n\tsb=", config.sb,          //
               "\n\tgv=", six_decimals(config.gv), "\n\tgh=", six_decimals(config.gh),    //
               "\n\tgf=", six_decimals(config.gf), "\n\tgo=", six_decimals(config.go), "\n*/\n"));
}

void Trace::write_format() {
  if (!file_) return;
  std::string block = "format {\n";
  for (const ParamInfo& param : kParams) block += concat('\t', param.name, '\n');
  write(block + "}\n");
}

void Trace::write_values(const ParamVector& params) {
  std::string line;
  // The cast cuts the fraction off, so 59.9 is traced as 59.
  for (const float value : params.values) line += concat(static_cast<int>(value), ' ');
  write(line + '\n');
}

void Trace::write(const std::string& text) { std::fputs(text.c_str(), file_.get()); }

}  // namespace narrex
