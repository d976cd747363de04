#include "runtime/machine/cursor.h"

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

Mark vloop(Mark from, Stream stream, Direction direction, LoopStep step, Mark bound) {
  ScanCursor cursor{.mark = from, .stream = stream, .direction = direction};
  if (step != LoopStep::mark && !vscan_run_to(cursor, bound)) return {};
  if (!vscan_step(cursor, true) || cursor.mark == bound) return {};
  if (step == LoopStep::run && !vscan_run_to(cursor, bound)) return {};
  return cursor.mark;
}

}  // namespace narrex
