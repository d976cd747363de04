// The host thread's end of post_message, for each system's dispatch to call.
#pragma once

namespace narrex::platform {

// Runs the oldest posted message; false when there is none.
bool run_posted_message();

// Runs all that has been posted so far; false when there is nothing. What those messages post in turn waits for the
// next dispatch, so that one which posts itself again cannot hold the engine up for ever.
bool run_posted_messages();

}  // namespace narrex::platform
