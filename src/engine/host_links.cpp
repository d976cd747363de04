#include "engine/host_links.h"

#include <utility>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/io/disk_file.h"
#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

// Shows each line in a box that has the device's name for a caption.
class MessageBoxDevice : public Device {
 public:
  using Device::Device;

  // The room for a line is taken here, so that a report can be shown when memory has run out.
  bool open(OpenMode /*mode*/) override {
    return ran_with_memory([&] { pending_.reserve(kLineRoom); });
  }

  bool write(std::string_view text, bool /*flush*/) override {
    if (!ran_with_memory([&] { pending_ += text; })) return false;
    if (!pending_.ends_with('\n')) return true;
    pending_.pop_back();
    const bool shown = ran_with_memory([&] { platform::message_box(name(), pending_); });
    pending_.clear();
    return shown;
  }

 private:
  // A report's line: its message of up to 255 characters, its tag and what surrounds them.
  static constexpr std::size_t kLineRoom = 512;

  std::string pending_;
};

bool link_diagnostics(Lfile file, std::string_view caption) {
  return lfile_attach(file, file_exists("debug") ? std::make_unique<MessageBoxDevice>(caption) : null_device(caption),
                      OpenMode::output);
}

bool link_file(Lfile file, std::unique_ptr<Device> device, OpenMode mode) {
  return lfile_attach(file, std::move(device), mode) && lfile_open(file, mode);
}

}  // namespace

bool link_host(HostChannel& channel) {
  return link_diagnostics(Lfile::cmdout, "Voxtane output") &&
         link_diagnostics(Lfile::pgmout, "Voxtane program output") &&
         link_file(Lfile::wordsin, channel.device("QRNinput"), OpenMode::input) &&
         link_file(Lfile::sprout, channel.device("QRNoutput"), OpenMode::output);
}

}  // namespace narrex
