/*
 * Writes a box's text to stderr and answers at once, with cancel wherever there was a choice.
 */
#include <cstdio>

#include "platform/platform.h"

namespace narrex::platform {

Answer message_box(std::string_view caption, std::string_view text, Buttons buttons) {
  // Views may lack a final null, hence the lengths.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
               text.data());
  return buttons == Buttons::ok ? Answer::ok : Answer::cancel;
}

}  // namespace narrex::platform
