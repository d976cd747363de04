#include "runtime/braid/braid.h"

#include "runtime/braid/heap.h"

namespace narrex {

constinit Braid braid{};

void vbraid_init() {
  heap_reset();
  const SyncMark::Links to_right{{nullptr, &braid.right}};
  const SyncMark::Links to_left{{&braid.left, nullptr}};
  braid.left = {.present = kAllStreams, .spine = to_right, .number = 1};
  braid.right = {.present = kAllStreams, .spine = to_left, .number = 2};
  braid.left.links.fill(to_right);
  braid.right.links.fill(to_left);
  braid.empty = true;
}

int absolute_sync(Mark mark) { return mark ? mark.node()->number : -1; }

std::string vspan_text(Stream stream, Span span, std::size_t limit) {
  std::string text;
  if (!span.left.in(stream)) return text;
  const SyncMark* const end = span.right.node();
  for (SyncMark* mark = span.left.node(); mark && mark != end && text.size() < limit; mark = mark->right(stream)) {
    if (mark->token_follows.contains(stream)) text += static_cast<char>(*mark->token(stream));
  }
  return text;
}

}  // namespace narrex
