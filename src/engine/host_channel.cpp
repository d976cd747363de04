#include "engine/host_channel.h"

#include <utility>

namespace narrex {

class HostChannel::ChannelDevice : public Device {
 public:
  ChannelDevice(std::string_view name, HostChannel& channel) : Device(name), channel_(channel) {}

  bool open(OpenMode mode) override {
    if (mode == OpenMode::input) {
      channel_.input_.clear();
    } else {
      channel_.output_read_ = channel_.output_.size();
    }
    return true;
  }
  bool read_line(DynString& line, std::string_view /*prompt*/) override {
    if (at_end()) return false;
    set_line(line, channel_.input_.take_line());
    return true;
  }
  // What has been read goes first, which takes no memory; a text that cannot be added then leaves the rest as it was.
  bool write(std::string_view text, bool /*flush*/) override {
    channel_.output_.erase(0, std::exchange(channel_.output_read_, 0)).append(text);
    return true;
  }
  bool at_end() override { return channel_.input_.at_end(); }

 private:
  HostChannel& channel_;
};

std::size_t HostChannel::read_output(std::span<char> buffer) {
  const std::size_t count = output_.copy(buffer.data(), buffer.size(), output_read_);
  output_read_ += count;
  return count;
}

std::unique_ptr<Device> HostChannel::device(std::string_view name) {
  return std::make_unique<ChannelDevice>(name, *this);
}

}  // namespace narrex
