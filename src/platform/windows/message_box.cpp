/*
 * Shows a box with no owner window and waits for the user's answer. Both texts are copied because
 * MessageBoxA needs a terminating zero, which a string_view need not have.
 */
#include <windows.h>

#include <string>

#include "platform/platform.h"

namespace narrex::platform {

Answer message_box(std::string_view caption, std::string_view text, Buttons buttons) {
  const int pressed = MessageBoxA(nullptr, std::string(text).c_str(), std::string(caption).c_str(),
                                  buttons == Buttons::ok ? MB_OK : MB_RETRYCANCEL);
  if (buttons == Buttons::ok) return Answer::ok;
  // A box that could not be shown returns 0, which counts as cancel.
  return pressed == IDRETRY ? Answer::retry : Answer::cancel;
}

}  // namespace narrex::platform
