#include "rules/driver/driver.h"

#include "rules/driver/input_reader.h"
#include "rules/driver/sentence_loop.h"
#include "rules/driver/speech.h"
#include "rules/driver/state.h"
#include "rules/lexicon/lexicon.h"
#include "rules/prosody/prosody.h"
#include "rules/text/text.h"
#include "runtime/machine/rule_frame.h"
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

// The entries are the outermost rule procedures: an abort ends them, as it ends every procedure that they call, but
// it is the exported function that looks at it.
void rules_start() {
  RuleFrame procedure;
  declare_nonseq_streams(Stream::inp);
  reset_braid();
  const UserDicts user_dicts = open_user_dicts();
  front_end.user_main_dict = user_dicts.main;
  lexicon_state.user_root_dict = user_dicts.root;
  procedure.succeed();
}

void run_sentences() {
  RuleFrame procedure;
  sentence_loop(LoopMode::sentences);
  procedure.succeed();
}

void run_remaining() {
  RuleFrame procedure;
  sentence_loop(LoopMode::everything);
  procedure.succeed();
}

}  // namespace narrex
