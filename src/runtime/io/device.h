// Physical files: what a logical file reads its lines from and writes its text to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/io/dyn_string.h"

namespace narrex {

enum class OpenMode : std::uint8_t { input, output, append };

// The base class is itself the null device: it takes any text, and gives empty lines without end.
class Device {
 public:
  explicit Device(std::string_view name) : name_(name) {}
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  virtual ~Device() = default;

  const std::string& name() const { return name_; }

  virtual bool open(OpenMode /*mode*/) { return true; }
  virtual bool read_line(DynString& line, std::string_view prompt);
  virtual bool write(std::string_view /*text*/, bool /*flush*/) { return true; }
  virtual bool at_end() { return false; }
  virtual bool close() { return true; }

 private:
  std::string name_;
};

// What a device that has no text gives for a line.
inline constexpr std::string_view kNoText = "\n";

// Makes `text` a line as readers expect it: ending in a blank and a newline, so that a line end always ends a word.
void set_line(DynString& line, std::string_view text);

std::unique_ptr<Device> null_device(std::string_view name);
std::unique_ptr<Device> disk_device(std::string_view path);
std::unique_ptr<Device> console_device(std::string_view name);
std::unique_ptr<Device> stderr_device(std::string_view name);

// The text must outlive the device's use.
std::unique_ptr<Device> string_device(std::string_view name, DynString& text);

}  // namespace narrex
