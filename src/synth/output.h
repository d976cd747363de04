// What the host can ask about the sound that is being made or played, and do to it.
#pragma once

namespace narrex {

// Whether an utterance is under way on an open output, or the output has samples still to play.
bool output_playing();

// The state outlives the output, and is applied to the next one. False when the device refuses.
bool pause_output(bool paused);

// Drops what has not been played. In the middle of synthesis it raises the stop flag, for the synthesis to do so.
// False when there was nothing to stop.
bool stop_output();

// Ends the utterance, if one is under way: a file is completed, the device plays on. False, after a report, when the
// output could not be completed.
bool finish_output();

}  // namespace narrex
