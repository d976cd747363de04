#include "runtime/error.h"

#include <cstdio>

#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

constexpr std::size_t kMaxMessageLength = 255;

struct ErrorState {
  ErrorHook hook = nullptr;
  bool abort_flag = false;
} errors;

}  // namespace

void append_piece(std::string& text, int piece) { text += std::to_string(piece); }

bool report_error(std::string_view tag, std::string_view message) {
  message = message.substr(0, kMaxMessageLength);
  const std::string line = concat(tag, tag.empty() ? "" : ": ", message, ".\n");
  if (const Lfile file = lfile_name(Lfile::cmdout).empty() ? Lfile::pgmout : Lfile::cmdout; !lfile_name(file).empty()) {
    lfile_puts(file, "Error: " + line, true);
  } else {
    std::fputs(line.c_str(), stderr);
  }
  if (errors.hook) errors.hook(tag, message);
  return false;
}

bool internal_error(int code) { return report_error("Internal Error: ", concat(code)); }

bool set_error_hook(ErrorHook hook) {
  if (errors.hook) return false;
  errors.hook = hook;
  return true;
}

void abort_on_error(std::string_view /*tag*/, std::string_view /*message*/) { abort_set(); }

void abort_set() { errors.abort_flag = true; }
void abort_clear() { errors.abort_flag = false; }
bool abort_test() { return errors.abort_flag; }

void rule_abort() {
  abort_set();
  throw RuleAbort{};
}

}  // namespace narrex
