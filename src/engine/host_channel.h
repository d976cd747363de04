// The two texts that host and rules exchange, so that they never share a buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/io/device.h"

namespace narrex {

class HostChannel {
 public:
  // Input that the rules have not taken yet is dropped.
  void put_input(std::string_view text) { input_.assign(text); }

  // Moves as much of the output as fits, and returns how much that was.
  std::size_t read_output(std::span<char> buffer);

  // A physical file that reads the input and adds to the output. The channel must outlive its use.
  std::unique_ptr<Device> device(std::string_view name);

 private:
  class ChannelDevice;

  DynString input_;
  std::string output_;
  std::size_t output_read_ = 0;
};

}  // namespace narrex
