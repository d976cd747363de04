// Deleting what word-by-word synthesis has used up, so that a long sentence takes no more room than a short one.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

// `word` has just been spoken, as far as `synth_to`.
void delete_synthesized(Span word, Mark synth_to);

}  // namespace narrex
