/*
 * Sets the braid up empty, and reads it back for messages and sums. Both resets bring the heap to
 * a known point and then link the two sentinels straight to each other in every stream.
 * vbraid_init must come first, because it records the heap position to which vbraid_relink
 * returns. The readers follow one stream's rightward links and take a token only where a mark has
 * one after it.
 */
#include "runtime/braid/braid.h"

#include <cstring>
#include <string_view>

#include "runtime/braid/heap.h"
#include "runtime/braid/linking.h"
#include "runtime/error.h"

namespace narrex {

constinit Braid braid{};

namespace {

void link_sentinels() {
  const SyncMark::Links to_right{{nullptr, &braid.right}};
  const SyncMark::Links to_left{{&braid.left, nullptr}};
  const auto capacity = static_cast<std::uint8_t>(kStreamCount);
  braid.left = {.generation = kSentinelGeneration,
                .present = kAllStreams,
                .places = braid.left_places.data(),
                .count = capacity,
                .capacity = capacity,
                .spine = to_right};
  braid.right = {.generation = kSentinelGeneration,
                 .present = kAllStreams,
                 .places = braid.right_places.data(),
                 .count = capacity,
                 .capacity = capacity,
                 .spine = to_left};
  // A sentinel is in every stream, so its places are full from the start and each stream's place
  // has the stream's own index.
  for (const Stream stream : kAllStreams) {
    braid.left.slot[index_of(stream)] = braid.right.slot[index_of(stream)] =
        static_cast<std::uint8_t>(index_of(stream));
  }
  braid.left_places.fill({.links = to_right, .token = {}});
  braid.right_places.fill({.links = to_left, .token = {}});
  vforget_places();  // the sentinels keep none, and every other mark is gone
}

}  // namespace

bool vbraid_init() {
  // The marker is taken only if the reset worked. The steps below run even after a failure, so the
  // braid ends up empty either way.
  const bool heap_ready = heap_reset() && heap_take_marker();
  braid.heap_start = heap_marker_position();
  link_sentinels();
  scan_cursor_reset();
  braid.empty = true;
  return heap_ready;
}

void vbraid_relink() {
  heap_release(braid.heap_start, false);
  vfree_marks();
  link_sentinels();
}

// The sentinels live in the braid itself, so that their handles outlast every reset; they keep the numbers that they
// would have at the top of the heap, and the marks of the heap follow them.
int absolute_sync(const SyncMark* mark) {
  constexpr std::string_view kTag = "ABSOLUTE-SYNC";
  constexpr int kFirstFromHeap = 3;
  if (!mark) return -1;
  if (mark == &braid.left || mark == &braid.right) return mark == &braid.left ? 1 : 2;
  // Place 0 becomes 3 and place 4 becomes 7; a negative code is returned as it is, after its
  // report.
  const int place = heap_number(mark, kSyncSize);
  if (place == -1) report_error(kTag, "Error accessing sync - can not find it");
  if (place == -2) report_error(kTag, "Error accessing sync - not active");
  return place < 0 ? place : kFirstFromHeap + place;
}

std::optional<std::int64_t> vsum_names(Stream stream, Span span) {
  std::int64_t sum = 0;
  SyncMark* const end = span.right.node();
  for (SyncMark* mark = span.left.node(); mark != end; mark = mark->right(stream)) {
    // Reached when the walk runs off the stream or starts outside it. A span with equal ends never
    // gets here and sums to 0.
    if (!mark || !mark->present.contains(stream)) return std::nullopt;
    if (mark->token_follows.contains(stream)) {
      std::int16_t name;
      std::memcpy(&name, mark->token(stream), sizeof name);
      sum += name;
    }
  }
  return sum;
}

std::string vspan_text(Stream stream, Span span, std::size_t limit) {
  std::string text;
  if (!span.left.in(stream)) return text;
  const SyncMark* const end = span.right.node();
  // A walk that misses the right end stops where the stream does and keeps the text so far, where
  // vsum_names would give nothing.
  for (SyncMark* mark = span.left.node(); mark && mark != end && text.size() < limit; mark = mark->right(stream)) {
    if (mark->token_follows.contains(stream)) text += static_cast<char>(*mark->token(stream));
  }
  return text;
}

}  // namespace narrex
