#include "runtime/machine/cursor.h"

#include "runtime/machine/scanning.h"

namespace narrex {
namespace {

// Up to the next token; false when `bound` or the end of the stream comes first.
bool run_to(ScanCursor& cursor, ContextStreams& context, Mark bound) {
  while (cursor.mark != bound && vstep_sync(cursor, context)) {
  }
  return cursor.mark != bound && cursor.mark.token_beside(cursor.stream, cursor.direction);
}

}  // namespace

bool vscan_sync_all(ScanCursor& cursor, ContextStreams& context, StreamSet streams) {
  while (!cursor.mark.in(streams)) {
    if (!vstep_sync(cursor, context)) return false;
  }
  context.flags |= streams;
  return true;
}

bool vscan_switch(ScanCursor& cursor, ContextStreams& context, Stream stream) {
  if (!vscan_sync_all(cursor, context, stream)) return false;
  cursor.stream = stream;
  return true;
}

bool vscan_marked(ScanCursor& cursor, ContextStreams& context, StreamSet streams) {
  const StreamSet wanted = (streams.empty() ? kAllStreams - cursor.stream : streams) - context.streams;
  while (!cursor.mark || !cursor.mark.node()->marked.contains(wanted)) {
    if (!vstep_sync(cursor, context)) return false;
  }
  cursor.first_step = cursor.first_step || streams.empty();
  context.flags |= streams;
  return true;
}

bool vscan_to_time(ScanCursor& cursor, ContextStreams& context, TimeValue goal) {
  if (TimeValue on_a_mark = goal; !vtstmove_tv(on_a_mark, Direction::left)) return false;
  while (vcomp_pta(goal, cursor.mark) != true) {
    if (!vstep_sync(cursor, context)) return false;
  }
  context.flags |= Stream::Ms;
  return true;
}

Mark vloop(Mark from, Stream stream, Direction direction, LoopStep step, Mark bound) {
  ScanCursor cursor{.mark = from, .stream = stream, .direction = direction};
  ContextStreams context;
  if (step != LoopStep::mark && !run_to(cursor, context, bound)) return {};
  if (!vscan_step(cursor, context, true, true) || cursor.mark == bound) return {};
  if (step == LoopStep::run && !run_to(cursor, context, bound)) return {};
  return cursor.mark;
}

}  // namespace narrex
