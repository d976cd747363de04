// The one way to report a failure, and the abort flag through which a failure or the host ends the rule program.
#pragma once

#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace narrex {

// A message is given in pieces, texts and whole numbers, so that text from outside is never taken for a format.
inline void append_piece(std::string& text, std::string_view piece) { text += piece; }
inline void append_piece(std::string& text, char piece) { text += piece; }
void append_piece(std::string& text, int piece);

template <class... Pieces>
std::string concat(const Pieces&... pieces) {
  std::string text;
  (append_piece(text, pieces), ...);
  return text;
}

// The message of a report, put together in a buffer of its own and cut to 255 characters. Where memory for the buffer
// runs short, it is a text that says so; nothing that it does can fail.
class ErrorMessage {
 public:
  ErrorMessage() noexcept;
  ErrorMessage(const ErrorMessage&) = delete;
  ErrorMessage& operator=(const ErrorMessage&) = delete;
  ~ErrorMessage();

  void add(std::string_view piece) noexcept;
  void add(char piece) noexcept { add(std::string_view(&piece, 1)); }
  void add(int piece) noexcept;

  std::string_view text() const noexcept;

 private:
  struct Free {
    void operator()(char* buffer) const { ::operator delete(buffer); }
  };
  std::unique_ptr<char[], Free> buffer_;
  std::size_t length_ = 0;
};

// Writes "Error: <tag>: <message>." as a line to `cmdout`, or else to `pgmout`, or before start-up to standard error,
// and calls the error hook. It always returns, and returns false, so that a failing function can end with
// `return report_error(...)`. Writing the line takes no memory, so a report is made also where memory has run out.
[[gnu::cold]] bool report_error(std::string_view tag, const ErrorMessage& message);

template <class... Pieces>
[[gnu::cold]] bool report_error(std::string_view tag, const Pieces&... pieces) {
  ErrorMessage message;
  (message.add(pieces), ...);
  return report_error(tag, message);
}

bool internal_error(int code);

// Whether the call ran without running out of memory, for code to which a shortage is a failure to give as a result.
template <class Call>
bool ran_with_memory(Call call) {
  try {
    call();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The first hook stays; false for any later one.
using ErrorHook = void (*)(std::string_view tag, std::string_view message);
bool set_error_hook(ErrorHook hook);

// The hook of the running engine: every reported error raises the abort flag.
void abort_on_error(std::string_view tag, std::string_view message);

void abort_set();
void abort_clear();
bool abort_test();

// Unwinds the rule program up to the exported function that runs it.
struct RuleAbort {};

// Raises the abort flag and throws RuleAbort.
[[noreturn]] void rule_abort();

}  // namespace narrex
