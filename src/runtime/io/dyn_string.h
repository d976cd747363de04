// A text with a cursor, at which it is read and edited: the line buffer of a logical file, or a file in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace narrex {

class DynString {
 public:
  DynString() = default;
  explicit DynString(std::string_view text) : text_(text) {}

  std::string_view text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  bool at_end() const { return cursor_ == text_.size(); }

  // From the cursor on.
  std::string_view rest() const { return text().substr(cursor_); }

  // The cursor stops at either end of the text.
  void seek(std::size_t position) { cursor_ = std::min(position, text_.size()); }
  void advance(std::size_t count) { cursor_ += std::min(count, text_.size() - cursor_); }
  void retreat(std::size_t count) { cursor_ -= std::min(count, cursor_); }

  // Both leave the cursor behind the new text.
  void insert(std::string_view text) { replace(0, text); }
  void overwrite(std::string_view text) { replace(text.size(), text); }

  void erase(std::size_t count) { replace(count, {}); }

  // These two leave it at the start.
  void assign(std::string_view text) {
    text_ = std::string(text);
    cursor_ = 0;
  }
  void clear() { assign({}); }

  // Moves the cursor over the rest of its line and the newline, and returns the former.
  std::string_view take_line() {
    const std::string_view line = rest().substr(0, rest().find('\n'));
    advance(line.size() + 1);
    return line;
  }

 private:
  void replace(std::size_t count, std::string_view text) {
    text_.replace(cursor_, count, text);
    cursor_ += text.size();
  }

  std::string text_;
  std::size_t cursor_ = 0;
};

}  // namespace narrex
