/*
 * Reads tokens through handles, and lets the handles of a merged mark lead on to the mark that
 * replaced it.
 */
#include "runtime/braid/sync_mark.h"

#include <utility>

namespace narrex {

Token Mark::token(Stream stream) const {
  Token result(stream);
  if (token_follows(stream)) std::memcpy(result.bytes().data(), node()->token(stream), token_size(stream));
  return result;
}

void ptr_redirect(SyncMark* old, SyncMark* redirect) {
  old->merged = {.into = redirect,
                 .into_generation = redirect->generation,
                 .former_generation = std::exchange(old->generation, 0)};
}

SyncMark* Mark::successor() const {
  SyncMark* mark = node_;
  std::uint64_t generation = generation_;
  while (mark->generation != generation) {
    // `merged` shares its storage with `nearest`, so it is read only at generation 0. The former
    // generation must match too, or the handle belongs to an earlier use of the node.
    if (mark->generation != 0 || !mark->merged.into || mark->merged.former_generation != generation) return nullptr;
    generation = mark->merged.into_generation;
    mark = mark->merged.into;
  }
  return mark;
}

}  // namespace narrex
