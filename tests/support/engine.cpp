/*
 * Keeps one engine for the whole test process and turns what it does with a text into strings,
 * lists of words or a braid to inspect. The engine sits in a function-local static, and its output
 * files feed listeners that a helper sets for the length of one text. Most helpers go through
 * restart_engine, which clears what an earlier text left, and then speak, which hands over the
 * text, drops the listener and collects the output. run_until breaks off midway with an abort
 * instead, and watch_braid looks in through messages posted to the engine.
 */
#include "support/engine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "narrex/messages.h"
#include "narrex/narrex.h"
#include "runtime/braid/braid.h"
#include "runtime/dictionary/user_dictionary.h"
#include "runtime/error.h"
#include "runtime/io/logical_file.h"
#include "support/scratch_directory.h"
#include "support/test_platform.h"

namespace narrex::test {
namespace {

constexpr std::string_view kEcho = "`dbginp1 `dbgnsp1 ";
constexpr std::string_view kTranscribe = "`espr1 `esp0 ";

using Listener = std::function<void(std::string_view text)>;

// Hears what is written to a logical file, at the moment that it is written.
class Tap : public Device {
 public:
  Tap(std::string_view name, const Listener& listener) : Device(name), listener_(listener) {}
  bool write(std::string_view text, bool /*flush*/) override {
    if (listener_) listener_(text);
    return true;
  }

 private:
  // A reference, so that assigning a new function to `on_output` takes effect without attaching
  // the file again. The listener must outlive the device.
  const Listener& listener_;
};

void copy_data_file(const char* name) {
  std::filesystem::copy_file(std::filesystem::path(NARREX_DIST) / name, name,
                             std::filesystem::copy_options::overwrite_existing);
}

struct RunningEngine {
  RunningEngine() {
    // The members are initialised before this body runs, so `directory` is already the current one
    // and the files land there before the engine starts.
    for (const char* name : {"narrex32.nxd", "maindict.txt", "rootdict.txt"}) copy_data_file(name);
    narrexStart();
    lfile_attach(Lfile::cmdout, std::make_unique<Tap>("diagnostics", on_diagnostic), OpenMode::output);
    lfile_attach(Lfile::pgmout, std::make_unique<Tap>("diagnostics", on_diagnostic), OpenMode::output);
    lfile_attach(Lfile::sprout, std::make_unique<Tap>("output", on_output), OpenMode::output);
  }

  ScratchDirectory directory;
  std::string diagnostics;
  Listener on_diagnostic = [this](std::string_view text) { diagnostics += text; };
  Listener on_output;
};

RunningEngine& engine() {
  static RunningEngine running;
  return running;
}

std::string read_output() {
  std::string output;
  std::array<char, 256> block{};
  // Reads in blocks, offering one byte less than the array holds, until a block comes back as an
  // empty string.
  do {
    narrexReadPhonemes(block.data(), block.size() - 1, nullptr);
    output += block.data();
  } while (block[0] != '\0');
  return output;
}

std::string speak(const std::string& text) {
  if (narrexProcessRemaining(text.c_str()) != 0) {
    ADD_FAILURE() << "Error " << narrexGetLastError(nullptr, nullptr) << " in: " << text << '\n' << diagnostics();
  }
  // The listener may refer to locals of the caller, as in sentences_of, so it is dropped before
  // control returns there.
  engine().on_output = nullptr;
  return read_output();
}

void append_word(std::string& words, std::string_view word) { words.append(words.empty() ? "" : " ").append(word); }

std::string words_in_braid() {
  std::string words;
  for (Mark mark = vbraid_left(); mark; mark = mark.next(Stream::word)) {
    // A token on `word` marks out a stretch, and the text is what `inp` holds between the two
    // marks around it.
    if (mark.token_follows(Stream::word)) append_word(words, vspan_text(Stream::inp, {mark, mark.next(Stream::word)}));
  }
  return words;
}

}  // namespace

void restart_engine() {
  // A test may have moved to a directory of its own since the last text, so the engine's directory
  // is made current again. The first call to engine() also starts it.
  std::filesystem::current_path(engine().directory.path());
  TestPlatform::fresh();
  // Cleared before the flush, so that a failure there is reported with its own diagnostics only.
  engine().diagnostics.clear();
  engine().on_output = nullptr;
  if (narrexFlush(0) != 0) {
    ADD_FAILURE() << "Error " << narrexGetLastError(nullptr, nullptr) << " at the start\n" << diagnostics();
  }
  // Throws away output that an earlier text left unread, which would otherwise be returned with
  // the next one.
  read_output();
}

std::string process(std::string_view text) {
  restart_engine();
  return speak(std::string(text));
}

std::string diagnostics() { return engine().diagnostics; }

// The echo also holds what is not spoken and what has been read ahead, so it serves only as the cue to look at the
// braid.
std::vector<std::string> sentences_of(const std::vector<std::string>& pieces) {
  restart_engine();
  std::vector<std::string> sentences;
  engine().on_output = [&](std::string_view echo) {
    if (!echo.ends_with('\n')) return;
    if (std::string words = words_in_braid(); !words.empty()) sentences.push_back(std::move(words));
  };
  // All pieces but the last go through here, and the last goes to speak. Of three pieces, 0 and 1
  // are processed here and 2 ends the text. The echo command is put before the first piece only;
  // with a single piece this loop does not run, so the call to speak adds it. The list must hold
  // at least one piece.
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    const std::string piece = i == 0 ? concat(kEcho, pieces[i]) : pieces[i];
    if (narrexProcessSentences(piece.c_str()) != 0) {
      ADD_FAILURE() << "Error " << narrexGetLastError(nullptr, nullptr) << " in: " << piece << '\n' << diagnostics();
    }
  }
  speak(pieces.size() == 1 ? concat(kEcho, pieces.back()) : pieces.back());
  return sentences;
}

std::vector<std::string> sentences_of(std::string_view text) {
  return sentences_of(std::vector<std::string>{std::string(text)});
}

std::string words_of(std::string_view text) {
  std::string words;
  for (const std::string& sentence : sentences_of(text)) append_word(words, sentence);
  return words;
}

std::string echo_of(std::string_view text) { return process(concat(kEcho, text)); }

std::string transcription_of(std::string_view text) { return process(concat(kTranscribe, text)); }

void expect_each(const std::function<std::string(std::string_view)>& result_of, std::initializer_list<Case> cases) {
  for (const Case& row : cases) {
    // Makes a failure name the place where the case was written, not just the shared line below.
    const testing::ScopedTrace trace(row.where.file_name(), static_cast<int>(row.where.line()), row.text);
    EXPECT_EQ(result_of(row.text), row.expected);
  }
}

void expect_words(std::initializer_list<Case> cases) { expect_each(words_of, cases); }

void expect_transcriptions(std::initializer_list<Case> cases) { expect_each(transcription_of, cases); }

// Each stage is followed by something that shows from outside. An abort at that moment leaves the braid as it is.
void run_until(Stage stage, std::string_view text) {
  restart_engine();
  bool reached = false;
  const auto stop = [&] {
    reached = true;
    rule_abort();
  };
  std::string commands;
  // The first three stages ask for an echo or a transcription, whose first output calls `stop`.
  // `tracks` asks for neither, and is stopped when the engine opens the sound device.
  switch (stage) {
    case Stage::words: commands = kEcho; break;
    case Stage::phones: commands = concat("`dbgnc1 ", kTranscribe); break;
    case Stage::intonation: commands = concat("`dbgnc1 ", kEcho); break;
    case Stage::tracks: commands = "`ef0 "; break;
  }
  engine().on_output = [&](std::string_view) { stop(); };
  TestPlatform::fresh().on_open = [&](int, platform::WaveFormat) { return stop(), platform::WaveStatus::failed; };

  // The result is not looked at, since the run is meant to be cut short; `reached` tells whether
  // the stage came.
  narrexProcessRemaining(concat(commands, text).c_str());

  // Both handlers refer to locals of this function, so neither may stay in place after it returns.
  engine().on_output = nullptr;
  TestPlatform::fresh();
  abort_clear();
  if (!reached) ADD_FAILURE() << "No sentence came so far in: " << text << '\n' << diagnostics();
}

void watch_braid(std::string_view text, const std::function<void()>& look) {
  struct Watcher {
    const std::function<void()>& look;
    bool watching = true;

    static void run(void* self) {
      // Each run calls `look` once and posts itself again, so one message is waiting until
      // `watching` turns false.
      if (!static_cast<Watcher*>(self)->watching) return;
      static_cast<Watcher*>(self)->look();
      narrexPostMessage(run, self);
    }
  } watcher{look};

  restart_engine();
  narrexPostMessage(Watcher::run, &watcher);
  speak(std::string(text));
  // The message still waiting points to the local `watcher`. Dispatching it now, with `watching`
  // false, uses it up without another post before `watcher` goes out of scope.
  watcher.watching = false;
  narrexDispatchMessages();
}

UserDictionaries::UserDictionaries(std::string_view main, std::string_view root) {
  // Comes first because it makes the engine's directory current, and the two names below are
  // relative to it. Unloading follows the writing, so that dictionaries loaded from the earlier
  // files do not stay in use.
  restart_engine();
  write_file("maindict.txt", main);
  write_file("rootdict.txt", root);
  unload_user_dicts();
}

UserDictionaries::~UserDictionaries() {
  std::filesystem::current_path(engine().directory.path());
  copy_data_file("maindict.txt");
  copy_data_file("rootdict.txt");
  unload_user_dicts();
}

}  // namespace narrex::test
