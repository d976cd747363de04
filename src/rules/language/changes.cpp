/*
 * Applies changes to the braid by first resolving the extent to a span on the stream, then running
 * the runtime's statement on it. An unset span means that an optional extent had no room, and the
 * change is skipped. Where a statement reports failure, the rule program is aborted.
 */
#include "rules/language/changes.h"

#include "runtime/error.h"

namespace narrex {

Span Extent::in(Stream stream) const {
  // Only an optional extent is tested for room; any other goes straight to range_2pt.
  return optional_ && !vrange_has_room(range_, stream) ? Span{} : range_2pt(range_, stream);
}

Span put(Stream stream, double value, Extent extent) {
  const Span span = extent.in(stream);
  if (span) vinsert_value(stream, span, to_int16(value));
  return span;
}

Span put(Stream stream, std::initializer_list<int> values, Extent extent) {
  const Span span = extent.in(stream);
  if (span && !ins_tokens_i(stream, span, values)) rule_abort();
  return span;
}

Span put(Stream stream, std::string_view symbols, Extent extent) {
  const Span span = extent.in(stream);
  if (span && !ins_tokens_s(stream, span, symbols)) rule_abort();
  return span;
}

Span put(const Token& token, Extent extent) {
  const Span span = extent.in(token.stream());
  if (span) vinsert_token(span, token);
  return span;
}

Span erase(Stream stream, Extent extent) {
  const Span span = extent.in(stream);
  if (span) vdel_tokens(stream, span);
  return span;
}

void project_before(StreamSet streams, Mark point, Mark mark) {
  for (const Stream stream : streams) proj_l(stream, point, mark);
}

void project_after(StreamSet streams, Mark point, Mark mark) {
  for (const Stream stream : streams) proj_r(stream, point, mark);
}

void set_duration(Extent extent, int total_ms) {
  const Span span = extent.in(Stream::Ms);
  if (span && !set_dur_v(span, total_ms)) rule_abort();
}

void stretch_duration(Span span, double factor) {
  if (const int ms = duration(span); ms > 0) set_duration(span, to_int16(ms * factor));
}

// Three tokens of 15 ms at factor 0.5 become 7 ms each, 21 in all, where stretch_duration would
// ask for a total of 22.
void scale_durations(Span span, double factor) {
  for (const Span token : tokens_in(Stream::Ms, span)) {
    // An undefined duration is a marker and no number, so it must not be multiplied.
    if (const int ms = token.left.value(Stream::Ms); ms != kUndefinedInt) put(Stream::Ms, ms * factor, token);
  }
}

}  // namespace narrex
