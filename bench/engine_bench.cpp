// The whole engine, as a host meets it: voice 1 at 11025 Hz, on the ordinary English of sentences.txt. For Linux.
//
//   cmake --preset release -DNARREX_BENCHMARKS=ON && cmake --build --preset release --target measure
//
// The first figures are those of narrex-say as a process of its own. For the others this program is the host.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "narrex/narrex.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Two bytes a sample and one channel at 11025 Hz: 22,050 bytes of sound are one second.
constexpr double kWaveBytesPerSecond = 2 * 11025;
constexpr int kWaveHeaderBytes = 44;
constexpr int kMaxWaveFiles = 999;

struct Mode {
  const char* name;
  const char* commands;
};
constexpr Mode kModes[] = {{"whole sentences", "`ef1 "}, {"word by word", "`ef1 `dbgww1 `dbgnc0 "}};

// The epoch, which a default time_point holds, means that no block has come yet. measure_latency
// puts it back before each round, and snd_pcm_writei replaces it once.
std::atomic<Clock::time_point> first_block_time;

void report(const std::string& figure, double value, const char* unit) {
  std::printf("%-64s %8.*f %s\n", figure.c_str(), value < 100 ? 2 : 0, value, unit);
  std::fflush(stdout);
}

template <class Measure>
double median_of(int rounds, Measure measure) {
  // Sorts the results and takes the middle one, of 7 rounds that at index 3, so a few disturbed
  // rounds hardly matter. An even number gives the upper middle one. There must be at least one
  // round.
  std::vector<double> results;
  std::generate_n(std::back_inserter(results), rounds, measure);
  std::ranges::sort(results);
  return results[results.size() / 2];
}

// Texts.

std::string contents_of(const fs::path& file) {
  std::ostringstream contents;
  contents << std::ifstream(file).rdbuf();
  return contents.str();
}

std::string repeated(const std::string& text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

// The words of the corpus, without their punctuation, regrouped into sentences of one length.
std::string sentences_of(int length, int total_words) {
  std::string corpus = contents_of(NARREX_CORPUS);
  // Backquotes and brackets go too, so no inline command survives, and "don't" becomes "dont". The
  // parameter is unsigned because ispunct is undefined for negative values other than EOF.
  std::erase_if(corpus, [](unsigned char c) { return std::ispunct(c); });
  std::istringstream source(corpus);
  const std::vector<std::string> words{std::istream_iterator<std::string>(source), {}};

  std::string text;
  for (int i = 0; i < total_words; ++i) {
    // Begins again at the first word when the corpus runs out. With length 10, words 0 and 10 get
    // a capital and words 9 and 19 a full stop. The last sentence is finished only if total_words
    // is a multiple of length.
    std::string word = words[static_cast<std::size_t>(i) % words.size()];
    if (i % length == 0) word[0] = static_cast<char>(std::toupper(word[0]));
    text += word + ((i + 1) % length == 0 ? ". " : " ");
  }
  return text;
}

// The number after a label, as in "VmHWM: 4012 kB".
double number_after(const std::string& label, const fs::path& file) {
  const std::string text = contents_of(file);
  return std::stod(text.substr(text.find(label) + label.size()));
}

// narrex-say.

// The processor time of a command, its own and the system's, in seconds; nothing if there is no such program.
std::optional<double> run(std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A program that cannot be started ends here, which measure_throughput takes to mean that
  // valgrind is not installed. One that starts and then fails throws below.
  if (error != 0) return std::nullopt;

  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0 || status != 0) throw std::runtime_error(command[0] + " failed");
  const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec * 1'000'000 + time.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Deletes the sound files, and returns the seconds of speech that they held.
double collect_speech() {
  std::uintmax_t bytes = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(".")) {
    if (file.path().extension() != ".wav") continue;
    // Each file has a header of its own: two files of 22,094 bytes hold two seconds. Removing them
    // keeps the next round from counting them again.
    bytes += file.file_size() - kWaveHeaderBytes;
    fs::remove(file);
  }
  return static_cast<double>(bytes) / kWaveBytesPerSecond;
}

void measure_throughput(const Mode& mode) {
  const std::string text = mode.commands + repeated(contents_of(NARREX_CORPUS), 10);
  const auto speed = [&] {
    const double cpu = run({NARREX_SAY, "--wav", text}).value();
    return collect_speech() / cpu;
  };
  report(std::string("Text to WAVE files, ") + mode.name, median_of(7, speed), "s of speech per CPU second");

  if (run({"valgrind", "-q", "--tool=callgrind", "--callgrind-out-file=profile", NARREX_SAY, "--wav", text})) {
    // The newline in the label ties it to the start of a line. collect_speech finds only the files
    // of this run, as each earlier round removed its own. 4e9 instructions for 100 seconds of
    // speech give 40.
    report("  in instructions", number_after("\nsummary:", "profile") / 1e6 / collect_speech(),
           "million per second of speech");
  } else {
    std::puts("  in instructions: install valgrind to have them counted");
  }
}

void measure_start() {
  const auto cpu_ms = [] {
    const double cpu = run({NARREX_SAY, "--wav", "Would you like some more coffee?"}).value();
    collect_speech();
    return cpu * 1000;
  };
  report("Start, one short sentence to a file, exit", median_of(51, cpu_ms), "ms of CPU");
}

// The engine in this process.

// Its sound goes to ALSA's null device, and its files to the system's.
void start_engine() {
  std::ofstream("alsa.conf") << "pcm.default { type null }\n";
  setenv("ALSA_CONFIG_PATH", fs::absolute("alsa.conf").c_str(), 1);
  // Sound that the engine writes under one of these names ends in /dev/null. collect_speech must
  // not run after this, since it would take the links for sound files.
  for (int number = 1; number <= kMaxWaveFiles; ++number) {
    fs::create_symlink("/dev/null", "braid" + std::to_string(number) + ".wav");
  }
  for (const char* name : {"narrex32.nxd", "maindict.txt", "rootdict.txt"}) {
    fs::create_symlink(fs::path(NARREX_SAY).replace_filename(name), name);
  }
  if (narrexStart() != 0) throw std::runtime_error("the engine does not start");
}

// Returns the processor time in seconds.
double speak(const std::string& text) {
  const std::clock_t start = std::clock();
  if (narrexProcessRemaining(text.c_str()) != 0) throw std::runtime_error("the engine failed: " + text.substr(0, 40));
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void measure_memory() {
  const std::string corpus = contents_of(NARREX_CORPUS);
  std::size_t spoken = 0;
  // The peak never falls, so the smaller amount comes first and `spoken` carries on from it. A
  // pass speaks the corpus once in each mode: a corpus of 3,000 bytes counts 6,000, and two passes
  // complete the first 10 kB.
  for (const std::size_t kilobytes : {10U, 1000U}) {
    while (spoken < kilobytes * 1000) {
      for (const Mode& mode : kModes) speak(mode.commands + corpus);
      spoken += std::size(kModes) * corpus.size();
    }
    report("Peak memory after " + std::to_string(kilobytes) + " kB of text",
           number_after("VmHWM:", "/proc/self/status") / 1024, "MiB");
  }
}

void measure_latency() {
  narrexRestart();
  const std::string sentence = sentences_of(20, 20);
  const auto latency_ms = [&] {
    first_block_time = Clock::time_point();
    const Clock::time_point start = Clock::now();
    // The call returns once the sound is queued, so the loop below waits until it has been played.
    // Otherwise a late block of this round could set the time for the next.
    speak(sentence);
    while (narrexOutputPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::chrono::duration<double, std::milli>(first_block_time.load() - start).count();
  };
  report("Process call to the first block at the device, 20 words", median_of(51, latency_ms), "ms");
  narrexClose();
}

void measure_long_texts(const Mode& mode) {
  const auto cpu = [&](int rounds, const std::string& text) {
    return median_of(rounds, [&] { return speak(mode.commands + text); });
  };
  // Both texts hold the same 1,000 words, as one sentence or as a hundred. A result of 1.00 means
  // that a word costs the same in either.
  report(std::string("Cost of a word among 1,000 against 10, ") + mode.name,
         cpu(5, sentences_of(1000, 1000)) / cpu(5, sentences_of(10, 1000)), "times");
  report("  a sentence of 5,000 words", cpu(1, sentences_of(5000, 5000)), "s of CPU");
  report("  a word of 10,000 letters", cpu(1, repeated("tamberline", 1000)), "s of CPU");
  report("  a number of 10,000 digits", cpu(1, repeated("1234567890", 1000)), "s of CPU");
}

class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp replaces the six X's in place, so path_ then holds the real name, which the
    // destructor needs.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
    fs::current_path(path_);
  }
  // Removes the symbolic links themselves, not the data files that they lead to.
  ~ScratchDirectory() { fs::remove_all(path_); }

 private:
  std::string path_ = fs::temp_directory_path() / "narrex-bench-XXXXXX";
};

}  // namespace

// Stands in for ALSA's function, to see when the first samples get there.
extern "C" [[gnu::visibility("default")]] long snd_pcm_writei(void* /*pcm*/, const void* /*samples*/,
                                                              unsigned long count) {
  // Equals the reset value, so the exchange succeeds for the first block only; later blocks change
  // just this local. Returning the full count tells the caller that all its frames were taken.
  Clock::time_point unset;
  first_block_time.compare_exchange_strong(unset, Clock::now());
  return static_cast<long>(count);
}

int main() try {
  const ScratchDirectory scratch;
  for (const Mode& mode : kModes) measure_throughput(mode);
  measure_start();

  start_engine();
  // Memory comes before the long texts, which could raise the peak that it reads.
  measure_memory();
  measure_latency();
  for (const Mode& mode : kModes) measure_long_texts(mode);
} catch (const std::exception& error) {
  std::fprintf(stderr, "engine_bench: %s\n", error.what());
  return EXIT_FAILURE;
}
