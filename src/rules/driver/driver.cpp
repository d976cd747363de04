#include "rules/driver/driver.h"

#include "rules/driver/state.h"
#include "rules/lexicon/lexicon.h"
#include "rules/prosody/prosody.h"
#include "rules/text/text.h"
#include "runtime/start.h"

namespace narrex {

void rule_reset_globals() {
  settings = {};
  progress = {};
  front_end = {};
  timing = {};
  lexicon_state = {};
}

void rules_start() {
  declare_nonseq_streams(Stream::inp);
  // TODO(text): reset_braid
  const UserDicts user_dicts = open_user_dicts();
  front_end.user_main_dict = user_dicts.main;
  lexicon_state.user_root_dict = user_dicts.root;
}

void run_sentences() {}  // TODO(text): sentence_loop
void run_remaining() {}  // TODO(text): sentence_loop

}  // namespace narrex
