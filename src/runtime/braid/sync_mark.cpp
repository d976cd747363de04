#include "runtime/braid/sync_mark.h"

namespace narrex {

Token Mark::token(Stream stream) const {
  Token result(stream);
  if (token_follows(stream)) std::memcpy(result.bytes().data(), node()->token(stream), token_size(stream));
  return result;
}

SyncMark* Mark::successor() const {
  SyncMark* mark = node_;
  std::uint32_t generation = generation_;
  while (mark->generation != generation) {
    if (!mark->merged_into || mark->generation != generation + 1) return nullptr;
    generation = mark->merged_generation;
    mark = mark->merged_into;
  }
  return mark;
}

}  // namespace narrex
