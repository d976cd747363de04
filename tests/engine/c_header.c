/* The public headers must compile as C. */
#include "narrex/messages.h"
#include "narrex/narrex.h"

static void fall_silent(void* unused) {
  (void)unused;
  narrexFlush(1);
}

int interrupt_speech(void) { return narrexPostMessage(fall_silent, 0) == NARREX_OK; }
