#include "runtime/machine/statements.h"

#include "runtime/braid/heap.h"
#include "runtime/error.h"

namespace narrex {
namespace {

template <class Result>
Result required(Result result) {
  if (!result) rule_abort();
  return result;
}

template <class Names, class Insert>
void ins_tokens(Stream stream, Span span, const Names& names, Insert insert) {
  if (names.empty()) vdelete_tokens(stream, span);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) span.left = required(vinsert_sync(stream, span.right, Direction::left));
    insert(span, names[i]);
  }
}

}  // namespace

Span range_2pt(Range range, Stream stream) { return required(vrange_2t(range, stream)); }

Span range_at(TimeValue at, Stream stream, AtRange mode) { return required(vrange_at(at, stream, mode)); }

Span range_beside(TimeValue at, Stream stream, Direction side) { return required(vrange_beside(at, stream, side)); }

void ins_tokens_s(Stream stream, Span span, std::string_view symbols) {
  required(vis_char_stream(stream) || report_error("INS_TOKENS_S", "Invalid stream type"));
  ins_tokens(stream, span, symbols, [stream](Span slot, char symbol) {
    vinsert_token(slot, stream == Stream::inp ? Token(inp_token(symbol)) : Token(phone_token(symbol)));
  });
}

void ins_tokens_i(Stream stream, Span span, std::span<const int> names) {
  required(!vis_char_stream(stream) || report_error("INS_TOKENS_I", "Invalid type"));
  ins_tokens(stream, span, names, [stream](Span slot, int name) { vinsert_value(stream, slot, to_int16(name)); });
}

void ins_rdtoks(Stream stream, Span span, std::span<const Token> tokens) {
  ins_tokens(stream, span, tokens, vinsert_token);
}

void vdel_sync(Stream stream, TimeValue at) { required(vsync_tv(at) && vdelete_sync(stream, at.mark)); }

void vinit_streams(StreamSet streams) {
  if (streams == kAllStreams) return vbraid_init();
  for (const Stream stream : streams) vdelete_tokens(stream, {vbraid_left(), vbraid_right()});
}

Mark vensure_syncs(StreamSet streams, TimeValue at) {
  required(vsync_tv(at));
  vreserve_places(at.mark.node(), (streams | at.mark.streams()).size());
  for (const Stream stream : streams - at.mark.streams()) required(vensure_present(at.mark, stream));
  return at.mark;
}

void proj_l(Stream stream, Mark point, Mark mark) {
  required(vensure_present(point, stream) || report_error("PROJ_L", "Project failed"));
  required(vproject_beside(mark, stream, point, Direction::left));
}

void proj_r(Stream stream, Mark point, Mark mark) {
  required(vensure_present(point, stream) && vproject_beside(mark, stream, point, Direction::right));
}

void merge(TimeValue a, TimeValue b) {
  required((vsync_tv(a) && vsync_tv(b) && vmerge_check(a.mark, b.mark)) ||
           report_error("MERGE", "Can't merge these sync marks"));
  required(vmerge_sync(a.mark, b.mark));
}

void vmark_sync(Stream stream, Mark mark) {
  if (mark) mark.node()->marked |= stream;
}

void vunmark_sync(Stream stream, Mark mark) {
  if (mark) mark.node()->marked -= stream;
}

int dur_v(Range range) {
  required(vtimept_tv(range.left, Direction::right) && vtimept_tv(range.right, Direction::left));
  const std::optional<int> ms = vdur(range);
  required(ms || !abort_test());
  return ms.value_or(0);
}

void set_dur_v(Range range, int total_ms) { required(set_dur(range, total_ms)); }

}  // namespace narrex
