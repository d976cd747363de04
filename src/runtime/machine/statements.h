// The statements by which rules change the braid: insertion, deletion, projection, merging, marking and durations.
//
// Each acts on a span of a stream. The vocabulary of the rules hands it the span; compiled rule code makes it from the
// two span pointers, the machine's `left` and `right`, which the statement leaves on the span's two marks. A
// statement that cannot be carried out has reported why; one that returns nothing then unwinds the rule program.
//
// A typed token list, as compiled rule code passes one, is a type byte and then its items: 199 value indices of one
// byte; 200 value indices and 201 integers of two bytes each, high byte first, the top bit a minus sign and the other
// fifteen the magnitude; 202 reals, each a length byte and that many characters of decimal text.
#pragma once

#include <span>
#include <string_view>

#include "runtime/braid/time.h"
#include "runtime/machine/value.h"

namespace narrex {

// Ranges. Each returns two marks of the stream, for the insertions below, and unwinds the rule program when it
// cannot.
Span range_2pt(Range range, Stream stream);
Span range_at(TimeValue at, Stream stream, AtRange mode);
Span range_beside(TimeValue at, Stream stream, Direction side);

// How a statement makes its span from the span pointers: between the two, or at the time of the left one, taking in
// the marks at that time as `AtRange` says.
enum class RangeMode : std::uint8_t { two_point, whole_run, leftward, rightward, alone };

// Insertion replaces what the stream holds between the two marks by a token for each name, in order, with new marks
// between them; no names leave it empty. A name is taken in the type of the stream's name, and an index that the
// stream has no name for gives a GAP. False after a report. A list is at least its type byte.
bool ins_tokens(Stream stream, Span span, std::span<const std::uint8_t> list);
bool ins_tokens_s(Stream stream, Span span, std::span<const std::uint8_t> names);
bool ins_tokens_s(Stream stream, Span span, std::string_view symbols);  // of `inp` or `phone`
bool ins_tokens_i(Stream stream, Span span, std::span<const int> names);
// The tokens that the token reader read, in reading order. It hands them over as a list, not on the run-time stack, so
// there is no item of another kind among them to refuse.
bool ins_rdtoks(Stream stream, Span span, std::span<const Token> tokens);

// The same between the span pointers, which it leaves on the mark before the last token and on the right end.
bool ins_tokens(Stream stream, std::span<const std::uint8_t> list);
bool ins_tokens_s(Stream stream, std::span<const std::uint8_t> names);
bool ins_tokens_i(Stream stream, std::span<const std::uint8_t> integers);  // two bytes each, as in a list
bool ins_tokens_l(Stream stream, std::span<const std::uint8_t> indices);   // two bytes each, as in a list
bool ins_tokens_f(Stream stream, std::span<const std::uint8_t> reals);     // length and text, as in a list

// A range between the span pointers, then one of the insertions above. False when the range fails; what the
// insertion reports does not make them fail.
bool insert_2pt_s(Stream stream, std::span<const std::uint8_t> names, RangeMode mode);
bool insert_2pt_i(Stream stream, std::span<const std::uint8_t> integers, RangeMode mode);
bool insert_2pt_l(Stream stream, std::span<const std::uint8_t> indices, RangeMode mode);
bool insert_2pt_f(Stream stream, std::span<const std::uint8_t> reals, RangeMode mode);

// The same with a typed list, whose insertion does count.
enum class InsertResult : std::uint8_t { done, range_failed, insertion_failed };
InsertResult insert_2pttoks(Stream stream, std::span<const std::uint8_t> list, RangeMode mode);

// A new mark of the stream directly left of the right span pointer, which becomes the left one, and the list's
// tokens between the two; the mirror on the right. With `project`, the new mark joins every stream of the old one.
void insert_ltoks(Stream stream, std::span<const std::uint8_t> list, bool project);
void insert_rtoks(Stream stream, std::span<const std::uint8_t> list, bool project);

// One token from a value: a number or an index named by it, a whole token as it is.
void insert_2ptv(Stream stream, Span span, const TypedRef& value);
bool insert_2ptv(Stream stream, ValueCell& cell, RangeMode mode);
void insert_lv(Stream stream, ValueCell& cell, bool project);
void insert_rv(Stream stream, ValueCell& cell, bool project);

// Removes the tokens and marks that the stream holds between the two marks.
void vdel_tokens(Stream stream, Span span);
bool vdel_tokens(Stream stream, RangeMode mode);

// Takes the mark at the position, or at the left span pointer, out of the stream. Handles to it dangle if it goes.
void vdel_sync(Stream stream, TimeValue at);
void vdel_sync(Stream stream);

// Empties the streams; no streams stand for all of them, one at a time. All of them at once: the braid is made anew.
// The scan cursor starts afresh.
void vinit_streams(StreamSet streams);
void vinit_streams(std::span<const Stream> streams);

// Makes the mark, or the left span pointer, a mark of the stream; the third form makes the position one of each of the
// streams, and returns it.
void vensure_sync(Stream stream, Mark mark);
void vensure_sync(Stream stream);
Mark vensure_syncs(StreamSet streams, TimeValue at);
void vensure_syncs(std::span<const Stream> streams, ValueCell& pointer);  // from the pointer's mark

// Make `point`, or the left span pointer's mark, present in the stream, then link `mark`, or the right span
// pointer's, in directly left or right of it.
void proj_l(Stream stream, Mark point, Mark mark);
void proj_r(Stream stream, Mark point, Mark mark);
void proj_l(Stream stream);
void proj_r(Stream stream);

// Merges the mark at `b`, or the right span pointer, into the one at `a`, or the left one.
bool merge(TimeValue a, TimeValue b);
bool merge();

// The mark bit: with it, a mark fences scans that have the stream as their context, although it is not in the stream.
void vmark_sync(Stream stream, Mark mark);
void vunmark_sync(Stream stream, Mark mark);
void vmark_sync(Stream stream);  // of the left span pointer
void vunmark_sync(Stream stream);

// Sets a field on every token of the stream in the span, when the field has the value's type: an index of one byte
// or of two, an integer, a real. A field of another type is left alone.
void mark_s(Stream stream, std::size_t field, std::uint8_t value, Span span);
void mark_2(Stream stream, std::size_t field, std::int16_t value, Span span);
void mark_i(Stream stream, std::size_t field, std::int16_t value, Span span);
void mark_f(Stream stream, std::size_t field, double value, Span span);
bool mark_s(Stream stream, std::size_t field, std::uint8_t value, RangeMode mode);
bool mark_2(Stream stream, std::size_t field, std::int16_t value, RangeMode mode);
bool mark_i(Stream stream, std::size_t field, std::int16_t value, RangeMode mode);
bool mark_f(Stream stream, std::size_t field, double value, RangeMode mode);

// From an integer or a real variable into a field of the same type.
bool mark_v(Stream stream, std::size_t field, ValueCell& cell, RangeMode mode);

// The duration of the range in ms along `Ms`; 0 when it holds no token, or a GAP, which is reported. The second form
// puts it into the variable, in its type.
int dur_v(Range range);
void dur_v(Stream stream, ValueCell& cell);

// Scales the durations of the range to a new total, taken from the variable as an integer in the second form.
bool set_dur_v(Range range, int total_ms);
bool set_dur_v(Stream stream, ValueCell& total, RangeMode mode);

}  // namespace narrex
