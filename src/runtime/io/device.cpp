/*
 * Puts null, disk, string, console and error devices behind one interface and hands them out
 * through factory functions. Lines from a file, a string or the console pass through set_line, so
 * readers meet the same line end whatever the source. A disk device must be opened first: without
 * a file it refuses reads and writes and counts as ended. The console and error devices inherit
 * open and close, which leave the standard streams alone.
 */
#include "runtime/io/device.h"

#include <cstdio>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/io/disk_file.h"

namespace narrex {
namespace {

bool write_to(std::FILE* file, std::string_view text, bool flush) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && (!flush || std::fflush(file) == 0);
}

// At the end of the file the line keeps what it held, and the result is false.
bool read_from(std::FILE* file, DynString& line) {
  const std::optional<std::string> text = read_text_line(file);
  if (text) set_line(line, *text);
  return text.has_value();
}

class DiskDevice : public Device {
 public:
  using Device::Device;

  // A file that is already open is kept, whatever the mode; after close, the next call opens the
  // path anew.
  bool open(OpenMode mode) override {
    if (!file_) file_ = open_file(name(), mode == OpenMode::input ? "r" : mode == OpenMode::output ? "w" : "a");
    return file_ != nullptr;
  }
  bool read_line(DynString& line, std::string_view /*prompt*/) override {
    return file_ && read_from(file_.get(), line);
  }
  bool write(std::string_view text, bool flush) override { return file_ && write_to(file_.get(), text, flush); }

  // A host that raises the stop flag ends the file, and that uses the request up.
  bool at_end() override {
    if (pump_messages()) {
      set_stop_flag(false);
      return true;
    }
    // Putting back EOF changes nothing and gives EOF again, so an empty file is at its end before
    // the first read.
    return !file_ || std::ungetc(std::getc(file_.get()), file_.get()) == EOF;
  }
  // The handle gives the file up before fclose, or it would close it a second time.
  bool close() override { return !file_ || std::fclose(file_.release()) == 0; }

 private:
  FileHandle file_;
};

class StringDevice : public Device {
 public:
  StringDevice(std::string_view name, DynString& text) : Device(name), text_(text) {}

  bool open(OpenMode mode) override {
    if (mode == OpenMode::output) text_.clear();
    text_.seek(mode == OpenMode::append ? text_.text().size() : 0);
    return true;
  }
  // At the end of the text this still gives a blank line and true, so callers ask at_end first.
  bool read_line(DynString& line, std::string_view /*prompt*/) override {
    set_line(line, text_.take_line());
    return true;
  }
  bool write(std::string_view text, bool /*flush*/) override {
    // With "abcdef" and the cursor at 2, writing "XY" gives "abXYef" and leaves the cursor at 4.
    return ran_with_memory([&] { text_.overwrite(text); });
  }
  bool at_end() override { return text_.at_end(); }

 private:
  DynString& text_;
};

class ConsoleDevice : public Device {
 public:
  using Device::Device;

  bool read_line(DynString& line, std::string_view prompt) override {
    if (!prompt.empty()) write(prompt, true);
    return read_from(stdin, line);
  }
  bool write(std::string_view text, bool flush) override { return write_to(stdout, text, flush); }
};

class StderrDevice : public Device {
 public:
  using Device::Device;

  bool read_line(DynString& /*line*/, std::string_view /*prompt*/) override { return false; }
  bool write(std::string_view text, bool flush) override { return write_to(stderr, text, flush); }
};

}  // namespace

bool Device::read_line(DynString& line, std::string_view /*prompt*/) {
  line.assign(kNoText);
  return true;
}

// "ab\r", "ab" and "ab " all become "ab \n", and an empty text becomes " \n". The text must not
// lie in `line` itself, which is cleared before the insert.
void set_line(DynString& line, std::string_view text) {
  if (text.ends_with('\r')) text.remove_suffix(1);  // it would count as a second blank, which can end a sentence
  line.clear();
  line.insert(text);
  line.insert(text.ends_with(' ') ? "\n" : " \n");
  line.seek(0);
}

std::unique_ptr<Device> null_device(std::string_view name) { return std::make_unique<Device>(name); }
std::unique_ptr<Device> disk_device(std::string_view path) { return std::make_unique<DiskDevice>(path); }
std::unique_ptr<Device> console_device(std::string_view name) { return std::make_unique<ConsoleDevice>(name); }
std::unique_ptr<Device> stderr_device(std::string_view name) { return std::make_unique<StderrDevice>(name); }

std::unique_ptr<Device> string_device(std::string_view name, DynString& text) {
  return std::make_unique<StringDevice>(name, text);
}

}  // namespace narrex
