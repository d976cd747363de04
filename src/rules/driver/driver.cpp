#include "rules/driver/driver.h"

#include "rules/driver/input_reader.h"
#include "rules/driver/sentence_loop.h"
#include "rules/driver/speech.h"
#include "rules/driver/state.h"
#include "rules/lexicon/lexicon.h"
#include "rules/prosody/prosody.h"
#include "rules/text/text.h"
#include "runtime/machine/rule_globals.h"
#include "runtime/start.h"

namespace narrex {

void rules_reset() {
  rule_reset_globals();
  settings = {};
  progress = {};
  reader = {};
  front_end = {};
  timing = {};
  lexicon_state = {};
  reset_intonation();
  reset_speech();
}

void rules_start() {
  declare_nonseq_streams(Stream::inp);
  reset_braid();
  const UserDicts user_dicts = open_user_dicts();
  front_end.user_main_dict = user_dicts.main;
  lexicon_state.user_root_dict = user_dicts.root;
}

void run_sentences() { sentence_loop(LoopMode::sentences); }

void run_remaining() { sentence_loop(LoopMode::everything); }

}  // namespace narrex
