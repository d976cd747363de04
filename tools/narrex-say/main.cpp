// The smallest useful host: speaks its arguments or its standard input.

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "narrex/messages.h"
#include "narrex/narrex.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHelp[] = R"(Usage: narrex-say [--wav | --phonemes] [--] [TEXT...]
Speaks TEXT, or else standard input, and waits until it has been played.

  --wav        write braid1.wav, braid2.wav ... into the current directory,
               a file a sentence, and print their names
  --phonemes   print the phonetic transcription
  --help       print this
)";

constexpr char kDataFile[] = "narrex32.nxd";
constexpr int kMaxWaveFiles = 999;
constexpr int kUsageStatus = 2;

// Both say what the user can do about it.
using Failure = std::runtime_error;
using UsageError = std::invalid_argument;

enum class Action { speak, wav, phonemes, help };

struct Request {
  Action action = Action::speak;
  std::vector<std::string_view> words;
};

Request parse_arguments(const std::vector<std::string_view>& arguments) {
  Request request;
  bool switches_ended = false;
  for (const std::string_view argument : arguments) {
    if (switches_ended || !argument.starts_with("--")) {
      request.words.push_back(argument);
    } else if (argument == "--") {
      switches_ended = true;
    } else if (argument == "--help") {
      return {Action::help};
    } else if (argument == "--wav" || argument == "--phonemes") {
      const Action action = argument == "--wav" ? Action::wav : Action::phonemes;
      if (request.action != Action::speak && request.action != action)
        throw UsageError("give --wav or --phonemes, not both");
      request.action = action;
    } else {
      throw UsageError("there is no switch " + std::string(argument) + ": see --help");
    }
  }
  return request;
}

std::string read_standard_input() {
  std::string text;
  std::array<char, 4096> block;
  while (const std::size_t count = std::fread(block.data(), 1, block.size(), stdin)) text.append(block.data(), count);
  if (std::ferror(stdin)) throw Failure("cannot read standard input: give the text as arguments");
  std::ranges::replace(text, '\0', ' ');
  return text;
}

std::string text_of(const Request& request) {
  if (request.words.empty()) return read_standard_input();
  std::string text;
  for (const std::string_view word : request.words) text.append(text.empty() ? "" : " ").append(word);
  return text;
}

fs::path own_directory(const char* program) {
  std::error_code unknown;
  const fs::path executable = fs::read_symlink("/proc/self/exe", unknown);
  return (unknown ? fs::absolute(program) : executable).parent_path();
}

// The data of the current directory, else that which was built beside the program, else that which was installed with
// it.
fs::path data_directory(const char* program) {
  const fs::path here = fs::current_path();
  const fs::path own = own_directory(program);
  for (const fs::path& place : {here, own}) {
    if (fs::exists(place / kDataFile)) return place;
  }
  return (own / NARREX_INSTALLED_DATA).lexically_normal();
}

// The engine takes its data from the current directory, but only while it starts.
void start_engine(const char* program) {
  const fs::path here = fs::current_path();
  const fs::path data = data_directory(program);
  std::error_code absent;
  fs::current_path(data, absent);
  if (absent) throw Failure((data / kDataFile).string() + " is missing: build or install the engine again");
  narrexStart();
  fs::current_path(here);

  const int error = narrexGetLastError(nullptr, nullptr);
  if (error == NARREX_ERROR_RULES) {
    throw Failure("maindict.txt or rootdict.txt in " + data.string() +
                  " is missing, empty or faulty: each line must be a word, a tab and its translation, in ASCII");
  }
  if (error != NARREX_OK) throw Failure((data / kDataFile).string() + " is missing or damaged: build or copy it again");
}

// The commands go in a call of their own. Put before the text, they would stand at its first word, where a quotation
// that opens the first sentence could no longer be told from one that opens within it.
void process(const char* commands, const std::string& text, const char* advice) {
  if (narrexProcessRemaining(commands) != 0 || narrexProcessRemaining(text.c_str()) != 0) throw Failure(advice);
  while (narrexOutputPlaying()) {
    narrexDispatchMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  narrexClose();
}

void speak(const std::string& text) { process("", text, "cannot play the sound: without a sound card, try --wav"); }

// The sound files in the current directory, by number, with the times at which they were written. A directory is read
// at once, where asking for each of the 999 names would take longer than the sentence.
std::map<int, fs::file_time_type> wave_files() {
  std::map<int, fs::file_time_type> files;
  std::error_code unreadable;
  for (const fs::directory_entry& entry : fs::directory_iterator(".", unreadable)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("braid") || !name.ends_with(".wav") || name[5] == '0') continue;
    int number = 0;
    const char* const digits_end = name.data() + name.size() - 4;
    const auto [end, error] = std::from_chars(name.data() + 5, digits_end, number);
    if (error != std::errc() || end != digits_end || number < 1 || number > kMaxWaveFiles) continue;
    if (const fs::file_time_type time = entry.last_write_time(unreadable); !unreadable) files[number] = time;
  }
  return files;
}

// The engine does not say how many sentences it found, so its files are told from older ones by their times.
void write_wave_files(const std::string& text) {
  const std::map<int, fs::file_time_type> before = wave_files();
  process("`ef1 ", text, "cannot write the sound files: run this in a directory that you can write to");

  int written = 0;
  for (const auto& [number, time] : wave_files()) {
    if (const auto old = before.find(number); old != before.end() && old->second == time) continue;
    std::printf("braid%d.wav\n", number);
    ++written;
  }
  if (written == kMaxWaveFiles) throw Failure("sound files are numbered only up to 999: split the text");
}

void print_phonemes(const std::string& text) {
  process("`espr1 `esp0 ", text, "cannot transcribe the text: check its inline commands");
  std::array<char, 4096> block;
  int count = 0;
  do {
    narrexReadPhonemes(block.data(), static_cast<int>(block.size() - 1), &count);
    std::fputs(block.data(), stdout);
  } while (count > 0);
  std::putchar('\n');
}

void run(const char* program, const Request& request) {
  if (request.action == Action::help) {
    std::fputs(kHelp, stdout);
  } else {
    start_engine(program);
    const std::string text = text_of(request);
    if (request.action == Action::speak) speak(text);
    if (request.action == Action::wav) write_wave_files(text);
    if (request.action == Action::phonemes) print_phonemes(text);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    throw Failure("cannot write to standard output: send it elsewhere");
}

int complain(const std::exception& error, int status) {
  std::fprintf(stderr, "narrex-say: %s\n", error.what());
  return status;
}

}  // namespace

int main(int argc, char** argv) try {
  run(argv[0], parse_arguments({argv + std::min(argc, 1), argv + argc}));
  return EXIT_SUCCESS;
} catch (const UsageError& error) {
  return complain(error, kUsageStatus);
} catch (const std::exception& error) {
  return complain(error, EXIT_FAILURE);
}
