#include <cstdlib>

#include "runtime/braid/heap.h"
#include "runtime/braid/linking.h"
#include "runtime/error.h"

namespace narrex {
namespace {

// The order of a new mark against the marks of other streams between its two neighbours is open. Those give way,
// unless one of them is an anchor or the new mark is of a nonsequential stream itself.
bool settle_order(SyncMark* mark, Stream stream, SyncMark* left, const SyncMark* right) {
  if (left->nonsequential) {  // the new mark joins the spine beside it, a place that means nothing
    vmake_nonsequential(mark);
    return true;
  }
  SyncMark* const first = left->spine[Direction::right];
  for (SyncMark* between = first; between != right; between = between->spine[Direction::right]) {
    if (is_anchor(between) || vis_nonseq_only(mark)) {  // ^right is an anchor, so the walk always ends
      vmake_nonsequential(mark);
      return true;
    }
  }
  for (SyncMark* between = first; between != right; between = between->spine[Direction::right]) {
    vmake_nonsequential(between);
    if (!vnonseq_check(between, stream, "i1")) return false;
  }
  return true;
}

// Clears the span and returns where its new token goes.
std::byte* make_token(Stream stream, Span span) {
  SyncMark* const left = span.left.node();
  SyncMark* const right = span.right.node();
  if (left->right(stream) != right) {
    vdelete_tokens(stream, span);
  } else if (right->kept) [[unlikely]] {
    vend_moves(right, stream);
  }
  left->token_follows |= stream;
  braid.empty = false;
  return left->token(stream);
}

}  // namespace

bool vnonseq_check(SyncMark* mark, Stream stream, std::string_view code) {
  if (!braid.context_mode || !is_anchor(mark)) return true;
  const std::string_view cause = code[0] == 'd' ? "deletion" : code[0] == 'i' ? "insertion" : "projection";
  return report_error("Context", "Nonsequentiality caused by ", cause, " of sync mark ", absolute_sync(mark),
                      " in stream ", vstream_name(stream), " (", code, ")");
}

Mark vinsert_sync(Stream stream, Mark mark, Direction side) {
  if (!mark.neighbour(stream, side)) return {};
  SyncMark* const added = vnew_sync();
  if (!added) return {};  // the heap has reported it; the caller says what could not be made
  vlink_sync(added, stream, mark.node(), side);
  const bool settled = settle_order(added, stream, added->left(stream), added->right(stream));
  vspine_insert(added, added->left(stream), Direction::right);
  braid.empty = false;
  return settled ? Mark(added) : Mark();
}

void vinsert_token(Span span, const Token& token) {
  std::memcpy(make_token(token.stream(), span), token.bytes().data(), token.bytes().size());
}

void vinsert_value(Stream stream, Span span, std::int16_t name) {
  if (token_size(stream) != sizeof name) return vinsert_token(span, vinit_token_by_name(stream, name));
  std::memcpy(make_token(stream, span), &name, sizeof name);
}

void vset_field_range(Stream stream, std::size_t field, Span span, double value) {
  SyncMark* const end = span.right.node();
  for (SyncMark* mark = span.left.in(stream) ? span.left.node() : nullptr; mark && mark != end;
       mark = mark->right(stream)) {
    if (mark->token_follows.contains(stream)) set_field_value(stream, mark->token(stream), field, value);
  }
}

void vset_token(Mark mark, const Token& token) {
  if (mark.token_follows(token.stream())) vinsert_token({mark, mark.next(token.stream())}, token);
}

bool vset_token_text(Stream stream, Mark mark, std::string_view text) {
  if (!vis_char_stream(stream) || !mark.prev(stream)) return false;
  for (const char symbol : text) {
    const Token token = stream == Stream::inp ? Token(inp_token(symbol)) : Token(phone_token(symbol));
    if (token.is_gap()) return false;
    if (mark.token_precedes(stream) && !vinsert_sync(stream, mark, Direction::left)) return false;
    vinsert_token({mark.prev(stream), mark}, token);
  }
  return true;
}

Mark vsplit_time(Mark mark, int offset) {
  const Direction side = offset < 0 ? Direction::left : Direction::right;
  const Mark added = vinsert_sync(Stream::Ms, mark, side);
  if (!added) {
    report_error("VSPLIT_TIME", "Could not allocate sync");
    return {};
  }
  const bool leftward = side == Direction::left;
  const Span cut = leftward ? Span{added, mark} : Span{mark, added};
  const Span rest = leftward ? Span{added.prev(Stream::Ms), added} : Span{added, added.next(Stream::Ms)};
  if (const int whole = rest.left.value(Stream::Ms); whole != kUndefinedInt) {
    vinsert_value(Stream::Ms, rest, to_int16(whole - std::abs(offset)));
  }
  vinsert_value(Stream::Ms, cut, to_int16(std::abs(offset)));
  return added;
}

}  // namespace narrex
