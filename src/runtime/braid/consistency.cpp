#include <unordered_set>

#include "runtime/braid/braid.h"
#include "runtime/error.h"
#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

using MarkSet = std::unordered_set<const SyncMark*>;

bool report_fault(const SyncMark* mark, std::string_view where) {
  return report_error("BRAID", "Inconsistent sync mark ", absolute_sync(mark), " in ", where);
}

// Collects the marks of a chain. It must lead from ^left to ^right and back again, over marks that `belong`.
template <class Link, class Belongs>
bool follow_chain(std::string_view name, MarkSet& marks, Link link, Belongs belongs) {
  SyncMark* previous = nullptr;
  for (SyncMark* mark = &braid.left; mark; mark = link(mark, Direction::right)) {
    if (!belongs(mark) || link(mark, Direction::left) != previous) return report_fault(mark, name);
    marks.insert(mark);
    previous = mark;
  }
  return previous == &braid.right || report_fault(previous, name);
}

bool is_sound(const SyncMark* mark) {
  if (mark == &braid.right && !mark->token_follows.empty()) return false;
  if ((mark == &braid.left || mark == &braid.right) && mark->nonsequential) return false;
  return !mark->present.empty() && mark->present.contains(mark->token_follows);
}

bool check_stream(Stream stream, const MarkSet& spine) {
  const std::string name = concat("stream ", vstream_name(stream));
  const auto link = [stream](SyncMark* mark, Direction side) { return mark->link(stream, side); };
  const auto belongs = [&](const SyncMark* mark) { return spine.contains(mark) && mark->present.contains(stream); };
  MarkSet linked;
  if (!follow_chain(name, linked, link, belongs)) return false;
  for (const SyncMark* const mark : spine) {
    if (mark->present.contains(stream) && !linked.contains(mark)) return report_fault(mark, name);
  }
  return true;
}

}  // namespace

bool vcheck_braid(bool verbose) {
  const auto link = [](SyncMark* mark, Direction side) { return mark->spine[side]; };
  MarkSet spine;
  if (!follow_chain("the spine", spine, link, is_sound)) return false;
  for (const Stream stream : kAllStreams) {
    if (!check_stream(stream, spine)) return false;
  }
  // A mark that is absent from some stream, as almost every mark is, is no fault: so a sound braid is called correct.
  if (verbose) lfile_puts(Lfile::cmdout, "The braid is correct.\n", true);
  return true;
}

}  // namespace narrex
