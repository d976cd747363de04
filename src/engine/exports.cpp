// The exported functions. They guard the rule program against calls at the wrong time, and turn whatever unwinds it
// into an error code.

#include <algorithm>
#include <new>

#include "engine/host_links.h"
#include "narrex/messages.h"
#include "narrex/narrex.h"
#include "platform/platform.h"
#include "rules/driver/driver.h"
#include "runtime/braid/braid.h"
#include "runtime/error.h"
#include "runtime/io/logical_file.h"
#include "runtime/machine/rule_globals.h"
#include "runtime/machine/value.h"
#include "runtime/start.h"
#include "synth/output.h"

namespace narrex {
namespace {

struct EngineState {
  NarrexError last_error = NARREX_OK;
  bool started = false;  // narrexStart has been tried
  bool ended = false;
  bool linked = false;  // the run time is up and reads the channel
  bool busy = false;    // the rule program is running, so a call can only come from a message
  HostChannel channel;
} engine;

int error_test() { return engine.last_error != NARREX_OK; }

int fail(NarrexError code) {
  engine.last_error = code;
  return error_test();
}

void clear_errors() {
  engine.last_error = NARREX_OK;
  abort_clear();
}

// False when the work was unwound: by an abort, or for lack of memory.
template <class Work>
bool completes(Work work) noexcept {
  try {
    work();
    return true;
  } catch (...) {
    return false;
  }
}

// As completes, for the run time and the rule program, which report their failures: a lack of memory that unwinds them
// is reported here, since the code that ran short had no way to.
template <class Work>
bool completes_reported(Work work) noexcept {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    out_of_memory_error();
  } catch (...) {
  }
  return false;
}

// Whether the rule program can be run now; if not, the error code says why.
bool rules_available() {
  if (engine.busy) fail(NARREX_ERROR_BUSY);
  if (!engine.linked) fail(NARREX_ERROR_NOT_STARTED);
  return engine.linked && !engine.busy;
}

// After an abort the braid is in no state to go on from, so nothing runs until the flag has been cleared.
int run_rules(void (*procedure)()) {
  engine.busy = true;
  if (!abort_test() && !completes_reported(procedure)) abort_set();
  completes(finish_output);  // an utterance that was broken off would otherwise count as playing for ever
  engine.busy = false;
  return abort_test() ? fail(NARREX_ERROR_RULES) : error_test();
}

void start_rules() {
  vbraid_init();
  braid.context_mode = false;
  rules_start();
}

void restart_rules() {
  rules_reset();
  rule_init();  // cannot fail once started: the heap starts anew on blocks that it holds, and takes no memory
  lfile_line(Lfile::wordsin).clear();
  stop_output();
  start_rules();
}

bool store_text(const char* text) {
  if (!rules_available()) return false;
  if (!text || completes([&] { engine.channel.put_input(text); })) return true;
  fail(NARREX_ERROR_NO_MEMORY);
  return false;
}

}  // namespace
}  // namespace narrex

using namespace narrex;

int NARREX_CALL narrexStart() {
  clear_errors();
  if (engine.started) return fail(NARREX_ERROR_START);
  engine.started = true;
  completes_reported([] { engine.linked = rt_start() && link_host(engine.channel); });
  // A missing or faulty user dictionary raises the abort flag, so the start fails with -3 rather than succeed into an
  // engine that fails every Process call.
  return engine.linked ? run_rules(start_rules) : fail(NARREX_ERROR_START);
}

int NARREX_CALL narrexEnd() {
  clear_errors();
  if (engine.ended) return fail(NARREX_ERROR_ENDED);
  engine.ended = true;
  engine.linked = false;
  exit_program(0);
}

int NARREX_CALL narrexProcessSentences(const char* text) {
  return store_text(text) ? run_rules(run_sentences) : error_test();
}

int NARREX_CALL narrexProcessRemaining(const char* text) {
  return store_text(text) ? run_rules(run_remaining) : error_test();
}

int NARREX_CALL narrexProcessOneSentence(const char* text) {
  store_text(text);
  return error_test();
}

int NARREX_CALL narrexGetLastError(uint32_t* detail1, uint32_t* detail2) {
  if (detail1) *detail1 = 0;
  if (detail2) *detail2 = 0;
  return engine.last_error;
}

int NARREX_CALL narrexRestart() {
  if (!rules_available()) return error_test();
  clear_errors();
  return run_rules(restart_rules);
}

int NARREX_CALL narrexReadPhonemes(char* buffer, int max, int* count) {
  if (!engine.linked) return error_test();
  std::size_t length = 0;
  if (buffer) {
    length = engine.channel.read_output({buffer, static_cast<std::size_t>(std::max(max, 0))});
    buffer[length] = '\0';
  }
  if (count) *count = static_cast<int>(length);
  return error_test();
}

// The flags need no engine: raised before the start, the stop flag keeps the engine that starts silent.
int NARREX_CALL narrexFlush(int mode) {
  if (mode == 0) {
    if (!engine.busy) set_stop_flag(false);  // a restart under the running rule program is refused whole
    if (!rules_available()) return error_test();
    return narrexRestart();
  }
  set_stop_flag(true);
  abort_set();
  completes(stop_output);
  return error_test();
}

int NARREX_CALL narrexGetInputCharCount() { return 0; }

int NARREX_CALL narrexSetAbort() {
  fail(NARREX_ERROR_ABORT_REQUEST);
  abort_set();
  return 0;
}

int NARREX_CALL narrexOutputPlaying() {
  bool playing = engine.busy;
  if (!playing) completes([&] { playing = output_playing(); });
  return playing;
}

int NARREX_CALL narrexPause(int pause) {
  bool done = false;
  completes([&] { done = pause_output(pause != 0); });
  return !done;
}

int NARREX_CALL narrexClose() {
  completes(stop_output);
  return 0;
}

int NARREX_CALL narrexPostMessage(NarrexCallback callback, void* argument) {
  return !(callback && platform::post_message(callback, argument));
}

int NARREX_CALL narrexDispatchMessages() {
  bool dispatched = true;
  completes([&] { dispatched = platform::dispatch_messages(); });
  return dispatched;
}
