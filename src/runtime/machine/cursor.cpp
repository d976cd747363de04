#include "runtime/machine/cursor.h"

#include "runtime/machine/value.h"

namespace narrex {
namespace {

// Up to the next token; false when `bound` or the end of the stream comes first.
bool vscan_run_to(ScanCursor& cursor, Mark bound) {
  while (cursor.mark != bound && vstep_sync(cursor)) {
  }
  return cursor.mark != bound && cursor.mark.token_beside(cursor.stream, cursor.direction);
}

}  // namespace

bool vscan_to(ScanCursor& cursor, Mark goal) {
  while (cursor.mark != goal) {
    if (!vstep_sync(cursor)) return false;
  }
  return static_cast<bool>(goal);
}

bool vscan_sync_all(ScanCursor& cursor, StreamSet streams) {
  while (!cursor.mark.in(streams)) {
    if (!vstep_sync(cursor)) return false;
  }
  cursor.excused |= streams;
  return true;
}

bool vscan_switch(ScanCursor& cursor, Stream stream) {
  if (!vscan_sync_all(cursor, stream)) return false;
  cursor.stream = stream;
  return true;
}

bool vscan_marked(ScanCursor& cursor, StreamSet streams) {
  const StreamSet wanted = (streams.empty() ? kAllStreams - cursor.stream : streams) - cursor.context;
  while (!cursor.mark || !cursor.mark.node()->marked.contains(wanted)) {
    if (!vstep_sync(cursor)) return false;
  }
  cursor.first_step = cursor.first_step || streams.empty();
  cursor.excused |= streams;
  return true;
}

bool vscan_to_time(ScanCursor& cursor, TimeValue goal) {
  if (TimeValue on_a_mark = goal; !vtstmove_tv(on_a_mark, Direction::left)) return false;
  while (vcomp_pta(goal, cursor.mark) != true) {
    if (!vstep_sync(cursor)) return false;
  }
  cursor.excused |= Stream::Ms;
  return true;
}

bool vscan_at_ptr(const ScanCursor& cursor, Mark& mark) {
  const auto cursor_lies = [&](Direction side) {
    Mark at = mark;
    while (at && at != cursor.mark) at = at.adjacent(cursor.stream, side);
    return static_cast<bool>(at);
  };
  if (!cursor_lies(cursor.direction)) return cursor_lies(opposite(cursor.direction));
  mark = cursor.mark;
  return true;
}

bool vmatch_typed(ScanCursor& cursor, std::span<const TypedRef> names) {
  if (names.empty()) return vstep_token(cursor);
  for (auto name = names.begin(); name != names.end();) {
    if (cursor.mark.token_beside(cursor.stream, cursor.direction)) {
      Token token = vnext_token(cursor).left.token(cursor.stream);
      if (value_compare(*name++, field_ref(token.stream(), token.bytes().data(), kNameField)) != Comparison::equal) {
        return false;
      }
    }
    if (!vscan_step(cursor, true)) return false;
  }
  return true;
}

Mark vloop(Mark from, Stream stream, Direction direction, LoopStep step, Mark bound) {
  ScanCursor cursor{.mark = from, .stream = stream, .direction = direction};
  if (step != LoopStep::mark && !vscan_run_to(cursor, bound)) return {};
  if (!vscan_step(cursor, true) || cursor.mark == bound) return {};
  if (step == LoopStep::run && !vscan_run_to(cursor, bound)) return {};
  return cursor.mark;
}

}  // namespace narrex
