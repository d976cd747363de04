#include "rules/driver/driver.h"

#include "rules/driver/state.h"
#include "rules/prosody/prosody.h"
#include "rules/text/text.h"
#include "runtime/start.h"

namespace narrex {

void rule_reset_globals() {
  settings = {};
  progress = {};
  front_end = {};
  timing = {};
}

void rules_start() {
  declare_nonseq_streams(Stream::inp);
  // TODO(text): reset_braid, and the root dictionary's number
  front_end.user_main_dict = open_user_dicts().main;
}

void run_sentences() {}  // TODO(text): sentence_loop
void run_remaining() {}  // TODO(text): sentence_loop

}  // namespace narrex
