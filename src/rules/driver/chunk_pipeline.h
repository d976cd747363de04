// The road from the words of a sentence to its sound.
#pragma once

namespace narrex {

// Takes the sentence that the tokeniser has just closed through all the stages, chunk by chunk.
void chunk_pipeline();

}  // namespace narrex
