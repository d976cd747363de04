// A stream on one of the devices, over the test platform.
#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "audio/sound_stream.h"
#include "support/test_platform.h"

namespace narrex {

class DeviceTest : public testing::Test {
 protected:
  DeviceTest() { register_sound_formats(); }

  // A script may refer to the locals of a test, which are gone by the time that the stream closes.
  void TearDown() override { TestPlatform::fresh(); }

  bool open(std::string_view format, int rate = 11025, int bits = 16) {
    stream.close();
    stream.set_format(*find_sound_format(format));
    stream.set_rate(rate);
    stream.set_bits(bits);
    return stream.open_write();
  }

  // Writes the next samples of a ramp, in which any that is lost, repeated or out of order shows.
  bool write(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) written.push_back(static_cast<std::int32_t>(written.size() % 30011 + 1));
    return stream.write(kPcm16Range, std::span(written).last(count));
  }

  TestPlatform& system = TestPlatform::fresh();
  SoundStream stream;
  std::vector<std::int32_t> written;
};

}  // namespace narrex
