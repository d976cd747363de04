// The exports while memory runs short, as a host on a crowded machine meets them. Each scenario runs in a child
// process, which loads the library itself and tells the parent what it finds, a line at a time: a child that crashes,
// aborts on an exception that left an export, or falls silent fails the test, and the parent kills one that hangs.
//
// Memory is refused in both of the ways of allocation_limit.h, at every budget from none up to what the call needs:
// densely where calls need little, and further apart above, so that all of it runs in seconds. A file `debug` sends
// every report's line to the child's standard error, where the child looks for the report of each failure.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/allocation_limit.h"
#include "support/distribution.h"
#include "support/loaded_library.h"

namespace narrex::test {
namespace {

namespace fs = std::filesystem;

constexpr char kTranscribe[] = "`espr1 `esp0 ";
constexpr char kSpoken[] = "Hello, world. The quick brown fox jumps over 12 lazy dogs.";
// Uses a word of each line of both user dictionaries.
constexpr char kFixedText[] = "TTS, FYI: the quinoa costs $12, zep.";
constexpr char kMainDictionary[] = "TTS\ttext to speech\nFYI\tfor your information\n";
constexpr char kRootDictionary[] = "quinoa\t[1kinwa]\nzep\t[1zip]\n";
// Twelve entries with keys of 17 letters, which the rules would never read as [1zip].
constexpr char kLongKeys[] = "abcdefghijkl";
constexpr char kLongKey[] = "zonkworthinesses";
constexpr char kFaultyLine[] = "no tab\n";
constexpr std::size_t kSmallBudget = 64;
constexpr int kSilentSeconds = 20;
constexpr int kMostFindings = 20;

enum class Model { count, size };

// Every count up to 300 and every size up to 64 bytes, then an eighth more at each step.
std::size_t next_budget(Model model, std::size_t budget) {
  const std::size_t dense = model == Model::count ? 300 : 64;
  return budget < dense ? budget + 1 : budget + budget / 8;
}

template <class Call>
auto within(Model model, std::size_t budget, Call call) {
  return model == Model::count ? with_first_allocations(budget, call) : with_allocations_up_to(budget, call);
}

std::string name_of(Model model, std::size_t budget) {
  return (model == Model::count ? "the first " + std::to_string(budget) + " allocations"
                                : "allocations up to " + std::to_string(budget) + " bytes");
}

// The child's side: an engine of its own, and a pipe to the parent.
class Child : public LoadedLibrary {
 public:
  explicit Child(int pipe) : LoadedLibrary("copy.so"), pipe_(pipe) {}

  // Where the child is, for the parent to name if it goes no further.
  void at(const std::string& where) {
    where_ = where;
    say("at " + where);
  }

  // False, and a finding for the parent, unless the condition holds.
  bool check(bool holds, const std::string& what) {
    if (!holds && ++findings_ <= kMostFindings) say("FAIL " + where_ + ": " + what);
    return holds;
  }

  // What reached standard error since the last look.
  std::string new_reports() {
    const std::string all = read_file("reports.txt");
    std::string added = all.substr(std::min(reports_read_, all.size()));
    reports_read_ = all.size();
    return added;
  }

  // Runs the call under the budget and gives the code that it leaves. A call that fails writes the line of its report,
  // but for two codes: -2, a text that the Process calls could not store, which nothing reports; and -4, a start that
  // failed, whose reports are made before the diagnostics are linked to the message box and so go nowhere.
  int under(Model model, std::size_t budget, const std::function<int()>& call) {
    new_reports();
    const int error = code(within(model, budget, call));
    reports_ = new_reports();
    if (error != NARREX_OK && error != NARREX_ERROR_NO_MEMORY && error != NARREX_ERROR_START) {
      check(reports_.ends_with(".\n"), "the code " + std::to_string(error) + " with no report");
    }
    return error;
  }

  // The reports of the last call under a budget.
  const std::string& reports() const { return reports_; }

  int code(int result) {
    const int error = narrexGetLastError(nullptr, nullptr);
    check(result == (error == NARREX_OK ? 0 : 1),
          "the result " + std::to_string(result) + " with the code " + std::to_string(error));
    return error;
  }

  std::string read_phonemes() {
    std::string all;
    std::array<char, 256> buffer;
    int count = 0;
    do {
      narrexReadPhonemes(buffer.data(), static_cast<int>(buffer.size() - 1), &count);
      all.append(buffer.data(), static_cast<std::size_t>(count));
    } while (count > 0);
    return all;
  }

  std::string transcribe(const std::string& text) {
    narrexProcessRemaining((kTranscribe + text).c_str());
    return read_phonemes();
  }

  // Starts the engine with memory. The first start learns what a fresh engine makes of the fixed text, and every later
  // one compares.
  void start() {
    at("the start with memory");
    check(code(narrexStart()) == NARREX_OK, "the start failed");
    if (!fresh_.empty()) {
      const std::string transcription = transcribe(kFixedText);
      check(transcription == fresh_, "a new engine transcribes \"" + transcription + "\", not \"" + fresh_ + "\"");
      narrexRestart();
      return;
    }
    fresh_ = transcribe(kFixedText);
    const std::string by_dictionary = transcribe("TTS FYI quinoa zep");
    check(by_dictionary == transcribe("text to speech for your information [1kinwa] [1zip]"),
          "the user dictionaries are not read whole: " + by_dictionary);
    narrexRestart();  // the transcription's commands hold until then
  }

  // With memory again, a restart leaves an engine that works as a fresh one.
  void expect_recovery() {
    check(code(narrexRestart()) == NARREX_OK, "the restart with memory failed");
    read_phonemes();
    const std::string transcription = transcribe(kFixedText);
    check(transcription == fresh_, "the engine transcribes \"" + transcription + "\", not \"" + fresh_ + "\"");
    narrexRestart();
  }

  // Plays out what was queued. The parent sees it if that never ends.
  void play_out() {
    while (narrexOutputPlaying()) narrexDispatchMessages();
  }

  // Each budget in turn: every count up to the number of allocations that the call made with memory, every size until
  // the call gives 0.
  void for_each_budget(Model model, std::size_t allocations, const std::function<int(std::size_t)>& call) {
    for (std::size_t budget = 0; findings_ < kMostFindings; budget = next_budget(model, budget)) {
      at(name_of(model, budget));
      const int error = call(budget);
      if (model == Model::count ? budget >= allocations : error == NARREX_OK) return;
    }
  }

 private:
  void say(std::string line) {
    line += '\n';
    for (std::size_t done = 0; done < line.size();) {
      const ssize_t written = write(pipe_, line.data() + done, line.size() - done);
      if (written <= 0) _exit(3);
      done += static_cast<std::size_t>(written);
    }
  }

  int pipe_;
  int findings_ = 0;
  std::string where_ = "the load";
  std::string fresh_;
  std::size_t reports_read_ = 0;
  std::string reports_;
};

std::string long_key_dictionary() {
  std::string lines;
  for (const char last : std::string_view(kLongKeys)) lines += kLongKey + std::string(1, last) + "\t[1zip]\n";
  return lines;
}

std::string long_key_words() {
  std::string words;
  for (const char last : std::string_view(kLongKeys)) words += kLongKey + std::string(1, last) + " ";
  return words;
}

class ExportsWithoutMemory : public testing::Test, protected Distribution {
 protected:
  ExportsWithoutMemory() {
    copy_data_files();
    write_file("maindict.txt", kMainDictionary);
    write_file("rootdict.txt", kRootDictionary);
    write_file("debug", "");
    fs::copy(built("libnarrex32.so"), "copy.so");
  }

  // Runs the scenario in a child under each model, and fails the test with what the child found or met.
  void run(const std::function<void(Child&, Model)>& scenario) {
    for (const Model model : {Model::count, Model::size}) run_child([&](Child& child) { scenario(child, model); });
  }

  void run_child(const std::function<void(Child&)>& scenario) {
    std::array<int, 2> pipe_ends{};
    ASSERT_EQ(pipe(pipe_ends.data()), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      close(pipe_ends[0]);
      const int reports = open("reports.txt", O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
      dup2(reports, STDERR_FILENO);
      close(reports);
      // No exit handlers, nor a leak check, for an engine that the parent does not own; and the test goes on only in
      // the parent.
      try {
        Child child(pipe_ends[1]);
        scenario(child);
      } catch (const std::exception& error) {
        const std::string line = std::string("FAIL the child threw: ") + error.what() + "\n";
        if (write(pipe_ends[1], line.data(), line.size()) < 0) _exit(4);
        _exit(4);
      }
      _exit(0);
    }
    close(pipe_ends[1]);
    std::string where = "the load";
    std::string pending;
    bool silent = false;
    for (;;) {
      pollfd ready{.fd = pipe_ends[0], .events = POLLIN, .revents = 0};
      if (poll(&ready, 1, kSilentSeconds * 1000) == 0) {
        silent = true;
        kill(pid, SIGKILL);
        break;
      }
      std::array<char, 4096> buffer;
      const ssize_t count = read(pipe_ends[0], buffer.data(), buffer.size());
      if (count <= 0) break;
      pending.append(buffer.data(), static_cast<std::size_t>(count));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        if (line.starts_with("at ")) where = line.substr(3);
        if (line.starts_with("FAIL ")) ADD_FAILURE() << line.substr(5);
      }
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_FALSE(silent) << "no answer for " << kSilentSeconds << " s at " << where;
    EXPECT_TRUE(silent || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << (WIFSIGNALED(status) ? "killed by " + std::string(strsignal(WTERMSIG(status)))
                                : "exit status " + std::to_string(WEXITSTATUS(status)))
        << " at " << where;
  }
};

// A start that runs out of memory fails with -4, or with -3 where the rule program's own start failed, and a start is
// never tried again. A copy of the library that is unloaded and loaded again starts as new.
TEST_F(ExportsWithoutMemory, AStartGivesMinus4OrMinus3AndTheLibraryLoadedAgainStarts) {
  run([](Child& child, Model model) {
    child.start();
    child.reload();
    const std::size_t allocations = allocations_of(child.narrexStart);
    child.for_each_budget(model, allocations, [&](std::size_t budget) {
      child.reload();
      const int error = child.under(model, budget, child.narrexStart);
      if (error == NARREX_ERROR_START) {
        child.check(child.code(child.narrexProcessRemaining("Hi.")) == NARREX_ERROR_NOT_STARTED, "a Process call");
        child.check(child.code(child.narrexStart()) == NARREX_ERROR_START, "a second start");
        child.reload();
        child.start();
      } else if (child.check(error == NARREX_OK || error == NARREX_ERROR_RULES, "the code " + std::to_string(error))) {
        child.expect_recovery();
      }
      return error;
    });
  });
}

// A Process call gives 0 with the whole transcription, or fails with -2 or -3; the engine then restarts as new.
TEST_F(ExportsWithoutMemory, ATranscriptionIsWholeOrTheCallFails) {
  run([](Child& child, Model model) {
    child.start();
    const std::string text = kTranscribe + std::string(kFixedText);
    const std::string whole = child.transcribe(kFixedText);
    const std::size_t allocations = allocations_of([&] { child.narrexProcessRemaining(text.c_str()); });
    child.expect_recovery();
    child.for_each_budget(model, allocations, [&](std::size_t budget) {
      const int error = child.under(model, budget, [&] { return child.narrexProcessRemaining(text.c_str()); });
      const std::string transcription = child.read_phonemes();
      if (error == NARREX_OK) child.check(transcription == whole, "a transcription of 0: " + transcription);
      child.check(error == NARREX_OK || error == NARREX_ERROR_NO_MEMORY || error == NARREX_ERROR_RULES,
                  "the code " + std::to_string(error));
      child.expect_recovery();
      return error;
    });
  });
}

// A transcription that cannot be added to what is left unread fails the call, and leaves that to be read whole. Adding
// it is the last allocation that the call makes, in an engine whose channel has never held more. A call that succeeds
// leaves room in the channel, so each try has an engine of its own.
TEST_F(ExportsWithoutMemory, AnUnreadTranscriptionOutlivesAWriteThatFails) {
  run_child([](Child& child) {
    const std::string text =
        kTranscribe + std::string("The quick brown fox jumps over the lazy dog and keeps running.");
    const auto read_then_process = [&](int first_read, std::size_t allocations) {
      child.reload();
      child.narrexStart();
      child.narrexProcessRemaining((kTranscribe + std::string("[1sEt]")).c_str());
      std::array<char, 8> buffer{};
      int count = 0;
      child.narrexReadPhonemes(buffer.data(), first_read, &count);
      const int error =
          child.code(with_first_allocations(allocations, [&] { return child.narrexProcessRemaining(text.c_str()); }));
      return std::pair(error, buffer.data() + child.read_phonemes());
    };
    std::size_t enough = 1;
    while (read_then_process(0, enough).first != NARREX_OK) enough *= 2;
    std::size_t too_few = enough / 2;
    while (enough - too_few > 1) {
      const std::size_t middle = (too_few + enough) / 2;
      (read_then_process(0, middle).first == NARREX_OK ? enough : too_few) = middle;
    }
    for (const int first_read : {2, 5}) {
      child.at(std::to_string(first_read) + " characters read first");
      const auto [error, transcription] = read_then_process(first_read, too_few);
      child.check(error == NARREX_ERROR_RULES && transcription == "[1sEt]", "\"" + transcription + "\"");
    }
  });
}

// A spoken call that cannot have the memory for its sound comes back with -3 by itself, and so does a call that writes
// a WAVE file, whose file is whole when the call gives 0.
TEST_F(ExportsWithoutMemory, ASpokenCallComesBack) {
  run([](Child& child, Model model) {
    child.start();
    std::size_t allocations = 0;
    for (int round = 0; round < 2; ++round) {
      allocations = allocations_of([&] { child.narrexProcessRemaining(kSpoken); });
      child.play_out();
      child.expect_recovery();
    }
    child.for_each_budget(model, allocations, [&](std::size_t budget) {
      const int error = child.under(model, budget, [&] { return child.narrexProcessRemaining(kSpoken); });
      child.check(error == NARREX_OK || error == NARREX_ERROR_NO_MEMORY || error == NARREX_ERROR_RULES,
                  "the code " + std::to_string(error));
      child.play_out();
      child.expect_recovery();
      return error;
    });
  });
}

TEST_F(ExportsWithoutMemory, AWaveFileIsWholeOrTheCallFails) {
  run([](Child& child, Model model) {
    child.start();
    const std::string text = "`ef1 " + std::string(kSpoken);
    const std::size_t allocations = allocations_of([&] { child.narrexProcessRemaining(text.c_str()); });
    const std::string whole = read_file("braid1.wav");
    child.expect_recovery();
    child.for_each_budget(model, allocations, [&](std::size_t budget) {
      fs::remove("braid1.wav");
      const int error = child.under(model, budget, [&] { return child.narrexProcessRemaining(text.c_str()); });
      if (error == NARREX_OK) child.check(fs::exists("braid1.wav") && read_file("braid1.wav") == whole, "a file of 0");
      child.check(error == NARREX_OK || error == NARREX_ERROR_NO_MEMORY || error == NARREX_ERROR_RULES,
                  "the code " + std::to_string(error));
      child.expect_recovery();
      return error;
    });
  });
}

// A user dictionary whose load ran out of memory is read again at the next restart: once there is memory, the restart
// gives 0 and every word of it is read as it says. Each budget has an engine that has read the dictionary only while
// it was faulty.
TEST_F(ExportsWithoutMemory, ADictionaryThatRanOutOfMemoryIsReadAgain) {
  run([](Child& child, Model model) {
    const std::string words = long_key_words();
    const auto restarted_faulty = [&] {
      child.reload();
      write_file("maindict.txt", kFaultyLine);
      child.check(child.code(child.narrexStart()) == NARREX_ERROR_RULES, "a start with a faulty line");
      write_file("maindict.txt", long_key_dictionary());
    };
    restarted_faulty();
    const std::size_t allocations = allocations_of(child.narrexRestart);
    const std::string by_dictionary = child.transcribe(words);
    child.check(by_dictionary == child.transcribe("[1zip] [1zip] [1zip] [1zip] [1zip] [1zip] [1zip] [1zip] [1zip] "
                                                  "[1zip] [1zip] [1zip]"),
                "the dictionary is not read whole: " + by_dictionary);
    child.for_each_budget(model, allocations, [&](std::size_t budget) {
      restarted_faulty();
      const int error = child.under(model, budget, child.narrexRestart);
      child.check(error == NARREX_OK || error == NARREX_ERROR_RULES, "the code " + std::to_string(error));
      child.check(child.code(child.narrexRestart()) == NARREX_OK, "the restart with memory failed");
      const std::string transcription = child.transcribe(words);
      child.check(transcription == by_dictionary, "the words are read as \"" + transcription + "\"");
      return error;
    });
  });
}

// A dictionary that stays faulty is reported again at every restart, with memory or without.
TEST_F(ExportsWithoutMemory, AFaultyDictionaryIsReportedAtEveryRestart) {
  run([](Child& child, Model model) {
    write_file("maindict.txt", kFaultyLine);
    child.check(child.code(child.narrexStart()) == NARREX_ERROR_RULES, "a start with a faulty line");
    child.new_reports();
    const std::size_t allocations = allocations_of(child.narrexRestart);
    const std::string report = child.new_reports();
    child.check(report.find("USER DICT") != std::string::npos, "the faulty line is reported as \"" + report + "\"");
    child.for_each_budget(model, allocations, [&](std::size_t budget) {
      const int error = child.under(model, budget, child.narrexRestart);
      child.check(error == NARREX_ERROR_RULES, "the code " + std::to_string(error));
      for (int restart = 0; restart < 2; ++restart) {
        child.check(child.code(child.narrexRestart()) == NARREX_ERROR_RULES, "a restart with memory");
        child.check(child.new_reports() == report, "a restart with memory reports something else");
      }
      // The size model ends once the faulty line is reached.
      return child.reports() == report ? static_cast<int>(NARREX_OK) : error;
    });
  });
}

// The exports that steer the engine raise nothing while memory is short, while speech plays or after it, and leave an
// engine that works as a fresh one. They need little memory: every budget up to 16, and a few above.
TEST_F(ExportsWithoutMemory, TheOtherExportsLeaveAWorkingEngine) {
  run([](Child& child, Model model) {
    child.start();
    const auto steer = [&] {
      child.narrexFlush(1);
      child.narrexSetAbort();
      child.narrexPause(1);
      child.narrexOutputPlaying();
      child.narrexPause(0);
      child.narrexClose();
      child.narrexGetInputCharCount();
      std::array<std::uint32_t, 2> details{};
      child.narrexGetLastError(&details[0], &details[1]);
      std::array<char, 4> buffer{};
      int count = 0;
      child.narrexReadPhonemes(buffer.data(), static_cast<int>(buffer.size() - 1), &count);
      child.narrexPostMessage([](void*) {}, nullptr);
      child.narrexDispatchMessages();
      return child.narrexFlush(0);
    };
    for (std::size_t budget = 0; budget <= kSmallBudget; budget = budget < 16 ? budget + 1 : budget * 2) {
      for (const bool playing : {false, true}) {
        child.at(name_of(model, budget) + (playing ? ", while speech plays" : ""));
        if (playing) child.narrexProcessRemaining(kSpoken);
        child.narrexProcessRemaining((kTranscribe + std::string("[1sEt]")).c_str());
        const int error = child.under(model, budget, steer);
        child.check(error == NARREX_OK || error == NARREX_ERROR_RULES, "the code " + std::to_string(error));
        child.play_out();
        child.expect_recovery();
      }
    }
  });
}

}  // namespace
}  // namespace narrex::test
