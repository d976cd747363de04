#include "engine/host_links.h"

#include <utility>

#include "platform/platform.h"
#include "runtime/io/disk_file.h"
#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

// Shows each line in a box that has the device's name for a caption.
class MessageBoxDevice : public Device {
 public:
  using Device::Device;

  bool write(std::string_view text, bool /*flush*/) override {
    pending_ += text;
    if (pending_.ends_with('\n')) {
      pending_.pop_back();
      platform::message_box(name(), std::exchange(pending_, {}));
    }
    return true;
  }

 private:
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
