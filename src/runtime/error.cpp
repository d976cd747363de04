/*
 * Formats and writes error reports, and holds the error hook and the abort flag for the whole
 * process. A report is gathered piece by piece in an ErrorMessage, written to the first output
 * that is available, and then handed to the hook. With abort_on_error as the hook, each report
 * also raises the flag, which stays up until abort_clear().
 */
#include "runtime/error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

constexpr std::size_t kMaxMessageLength = 255;
constexpr std::string_view kNoMemoryText = "<not enough memory to format error message>";

struct ErrorState {
  ErrorHook hook = nullptr;
  bool abort_flag = false;
} errors;

}  // namespace

void append_piece(std::string& text, int piece) { text += std::to_string(piece); }

// 256 bytes, as a message of up to 255 characters would take with the NUL that ends a C string.
ErrorMessage::ErrorMessage() noexcept
    : buffer_(static_cast<char*>(::operator new(kMaxMessageLength + 1, std::nothrow))) {}

ErrorMessage::~ErrorMessage() = default;

void ErrorMessage::add(std::string_view piece) noexcept {
  if (!buffer_) return;
  // length_ never exceeds 255, so the subtraction cannot wrap. At 250, a piece of 10 characters is
  // cut to 5, and later pieces add nothing.
  piece = piece.substr(0, kMaxMessageLength - length_);
  std::ranges::copy(piece, buffer_.get() + length_);
  length_ += piece.size();
}

void ErrorMessage::add(int piece) noexcept {
  // digits10 is 9 for a 32-bit int, which makes 11 characters: just enough for -2147483648, so
  // to_chars cannot fail.
  std::array<char, std::numeric_limits<int>::digits10 + 2> digits;
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), piece).ptr;
  add(std::string_view(digits.data(), end));
}

std::string_view ErrorMessage::text() const noexcept {
  // The view points into the buffer and must not outlive the message.
  return buffer_ ? std::string_view(buffer_.get(), length_) : kNoMemoryText;
}

bool report_error(std::string_view tag, const ErrorMessage& message) {
  const std::string_view text = message.text();
  const std::string_view separator = tag.empty() ? "" : ": ";
  if (const Lfile file = lfile_name(Lfile::cmdout).empty() ? Lfile::pgmout : Lfile::cmdout; !lfile_name(file).empty()) {
    for (const std::string_view piece : {std::string_view("Error: "), tag, separator, text}) {
      if (!piece.empty()) lfile_puts(file, piece, false);
    }
    lfile_puts(file, ".\n", true);
  } else {
    // The precisions are needed because string views need not end in a NUL.
    std::fprintf(stderr, "%.*s%.*s%.*s.\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(separator.size()), separator.data(), static_cast<int>(text.size()), text.data());
  }
  // Called after the line is written. The text lives only as long as the message, so a hook that
  // keeps it must copy it.
  if (errors.hook) errors.hook(tag, text);
  return false;
}

bool internal_error(int code) { return report_error("Internal Error: ", code); }

bool set_error_hook(ErrorHook hook) {
  if (errors.hook) return false;
  errors.hook = hook;
  return true;
}

// Only raises the flag and does not throw, so report_error still returns to the function that
// failed.
void abort_on_error(std::string_view /*tag*/, std::string_view /*message*/) { abort_set(); }

void abort_set() { errors.abort_flag = true; }
void abort_clear() { errors.abort_flag = false; }
bool abort_test() { return errors.abort_flag; }

void rule_abort() {
  // Raised before the throw, so the flag is still up when the exception has been caught.
  abort_set();
  throw RuleAbort{};
}

}  // namespace narrex
