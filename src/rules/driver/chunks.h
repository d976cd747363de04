// Cutting a sentence into the chunks that are pronounced, timed and intonated together.
#pragma once

#include "rules/driver/state.h"

namespace narrex {

// The chunk that starts at a word boundary with a word after it: function words and the content word that follows
// them, or as many function words as end a phrase. It lies in `phrase`, the last chunk's, unless it opens a new one.
Chunk cut_chunk(Mark from, Span phrase = {});

}  // namespace narrex
