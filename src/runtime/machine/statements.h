// The statements by which rules change the braid. One that cannot be carried out has reported why, and unwinds the
// rule program.
#pragma once

#include <span>
#include <string_view>

#include "runtime/braid/time.h"

namespace narrex {

// Ranges. Each returns two marks of the stream, for the insertions below.
Span range_2pt(Range range, Stream stream);
Span range_at(TimeValue at, Stream stream, AtRange mode);
Span range_beside(TimeValue at, Stream stream, Direction side);

// Replace what the stream holds in the span by one token for each name, with new marks between them.
void ins_tokens_s(Stream stream, Span span, std::string_view symbols);
void ins_tokens_i(Stream stream, Span span, std::span<const int> names);
void ins_rdtoks(Stream stream, Span span, std::span<const Token> tokens);

// Takes the mark out of the stream.
void vdel_sync(Stream stream, TimeValue at);

// Empties the streams. All of them at once: the braid is made anew.
void vinit_streams(StreamSet streams);

// Makes the position a mark of each of the streams, and returns it.
Mark vensure_syncs(StreamSet streams, TimeValue at);

// Make `point` present in the stream, then link `mark` in directly left or right of it.
void proj_l(Stream stream, Mark point, Mark mark);
void proj_r(Stream stream, Mark point, Mark mark);

// Merges the mark at `b` into the one at `a`.
void merge(TimeValue a, TimeValue b);

// The mark bit: with it, a mark fences scans that have the stream as their context, although it is not in the stream.
void vmark_sync(Stream stream, Mark mark);
void vunmark_sync(Stream stream, Mark mark);

// The duration of the range in ms; 0 when it holds no token.
int dur_v(Range range);

void set_dur_v(Range range, int total_ms);

}  // namespace narrex
