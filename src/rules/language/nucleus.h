// A nucleus as the rules of timing and of acoustics see it.
#pragma once

#include "rules/language/scan.h"
#include "rules/language/views.h"

namespace narrex {

// A vowel with the liquids and glides that follow it in its syllable.
struct Nucleus {
  explicit Nucleus(Span marks)
      : span(marks),
        size(count_tokens(Stream::phone, marks)),
        vowel(Phone::after(marks.left)),
        last(Phone::before(marks.right)),
        next(Phone::after(marks.right)) {}

  // Whether it is exactly so many phones, each one of the symbols given for its place: is("ca", "r").
  bool is(std::string_view only) const { return size == 1 && vowel.is(only); }
  bool is(std::string_view first, std::string_view second) const { return size == 2 && starts_with(first, second); }
  bool is(std::string_view first, std::string_view second, std::string_view third) const {
    return size == 3 && starts_with(first, second) && last.is(third);
  }
  bool starts_with(std::string_view first, std::string_view second) const {
    return vowel.is(first) && vowel.next().is(second);
  }

  bool ends(Stream unit) const { return static_cast<bool>(scan_right(Stream::phone, span.right).to_boundary(unit)); }
  bool is_stressed() const { return !vowel.is_unstressed(); }

  // What is heard as the vowel: the nucleus with its share of the transitions around it.
  Span acoustic() const {
    return {at_or_before(Stream::acoust_nuc, span.left), at_or_after(Stream::acoust_nuc, span.right)};
  }

  Span span;
  int size;  // in phones
  Phone vowel;
  Phone last;
  Phone next;  // the phone after it
};

}  // namespace narrex
