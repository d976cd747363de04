// Changing the braid. A change names its stream, its value and its span:
//
//   put(Stream::AV, 0, p.transition());
//   put(Stream::F1, 500, {vowel.left() + 25, vowel.right()});
//
// Both ends become boundaries of the stream, and what it held between them is replaced. A change at an unset mark, or
// between equal or crossed marks, is an error that ends the rule program. Changes are never undone.
#pragma once

#include <initializer_list>
#include <optional>

#include "rules/language/views.h"

namespace narrex {

// Where a change goes. It is left out, and returns an unset span, where the extent is an optional span that is empty,
// or is timed and has no room: fast speech can shrink a phone until "25 ms into it" lies beyond its end.
class Extent {
 public:
  Extent(Span span) : range_(span) {}
  Extent(std::optional<Span> span) : range_(span.value_or(Span{})), optional_(!span) {}
  Extent(TimeValue from, TimeValue to) : range_(from, to), optional_(!from.resolved() || !to.resolved()) {}

  // The same leniency for plain marks that may be unset, equal or crossed.
  friend Extent if_room(Extent extent);

  // Its two marks, made boundaries of the stream.
  Span in(Stream stream) const;

 private:
  Range range_;
  bool optional_ = false;
};

inline Extent if_room(Extent extent) {
  extent.optional_ = true;
  return extent;
}

// One token named by a number, truncated toward zero.
Span put(Stream stream, double value, Extent extent);
inline Span put(Stream stream, int value, Extent extent) { return put(stream, static_cast<double>(value), extent); }

// A token for each number, or for each character or phone: put(Stream::phone, "kw", qu).
Span put(Stream stream, std::initializer_list<int> values, Extent extent);
Span put(Stream stream, std::string_view symbols, Extent extent);
inline Span put(Stream stream, char symbol, Extent extent) { return put(stream, std::string_view(&symbol, 1), extent); }

// A copy of a whole token, on the stream that it belongs to.
Span put(const Token& token, Extent extent);
inline Span put(MorphType morph, Extent extent) { return put(MorphToken{morph}, extent); }

// A value for an instant: a token of no duration at `mark + ms`.
inline Span instant(Stream stream, TimeValue at, AtRange mode = AtRange::whole_run) {
  return range_at(at, stream, mode);
}
inline Span put_at(Stream stream, double value, TimeValue at, AtRange mode = AtRange::whole_run) {
  return put(stream, value, instant(stream, at, mode));
}

// The empty span between a mark and a new one, made directly beside it in the stream: a place to put more.
inline Span open_before(Stream stream, TimeValue at) { return range_beside(at, stream, Direction::left); }
inline Span open_after(Stream stream, TimeValue at) { return range_beside(at, stream, Direction::right); }

// Removes the stream's tokens and marks between the two ends, which stay.
Span erase(Stream stream, Extent extent);

// Takes a mark out of the stream; a token beside it then reaches on to the next mark. Not between two tokens.
inline void erase_boundary(Stream stream, Mark mark) { vdel_sync(stream, mark); }

// Makes a position a boundary of the streams. A token that it falls into becomes two copies.
inline Mark project(StreamSet streams, TimeValue at) { return vensure_syncs(streams, at); }

// Makes `mark` a boundary of the streams directly beside `point`, with no token between them.
void project_before(StreamSet streams, Mark point, Mark mark);
void project_after(StreamSet streams, Mark point, Mark mark);

// Makes the mark a fence for scans with that context, without making it a boundary of the stream.
inline void fence(Stream context, Mark mark) { vmark_sync(context, mark); }

// Sets a field on every token of the extent: set(&WordToken::stress_level, 2, word.span()).
template <StreamToken T, class Field, class Value>
void set(Field T::*field, Value value, Extent extent) {
  const Span span = extent.in(T::kStream);
  if (!span) return;
  if constexpr (std::is_same_v<Field, std::int16_t>) {
    mark_i(T::kStream, field_index(field), to_int16(value), span);
  } else if constexpr (std::is_same_v<Field, double>) {
    mark_f(T::kStream, field_index(field), value, span);
  } else if constexpr (std::is_same_v<Field, char>) {
    // A field of characters holds a symbol; the statement takes the value index that the field's getter reads.
    T probe{};
    probe.*field = static_cast<char>(value);
    const std::size_t index = field_index(field);
    const double symbol = field_value(T::kStream, reinterpret_cast<const std::byte*>(&probe), index);
    mark_s(T::kStream, index, static_cast<std::uint8_t>(symbol), span);
  } else {
    mark_s(T::kStream, field_index(field), static_cast<std::uint8_t>(value), span);
  }
}

// A feature names its field: set(Transition::asp, p.span()).
template <Feature Value>
void set(Value feature, Extent extent) {
  set(field_of(feature), feature, extent);
}

// Scales the durations of the extent to a new total.
void set_duration(Extent extent, int total_ms);

// Scales them to their total times a factor, truncated. A span in which no time passes is left alone.
void stretch_duration(Span span, double factor);

// Multiplies each of them by the factor, and truncates it by itself.
void scale_durations(Span span, double factor);

}  // namespace narrex
