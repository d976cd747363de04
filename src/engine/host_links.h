// Connecting the run time's logical files to the host.
#pragma once

#include "engine/host_channel.h"

namespace narrex {

// Opens `wordsin` and `sprout` on the channel. If the current directory has a file named "debug", what is written to
// `cmdout` and `pgmout` is shown in message boxes from now on.
bool link_host(HostChannel& channel);

}  // namespace narrex
