// A rule variable: a pointer to a sync mark, a double, a 16-bit integer, or a token of one stream. Rules mostly keep
// plain locals; cells are for what names its type only at run time: procedure parameters, the rule globals, the loops.
#pragma once

#include <cstdint>

#include "runtime/braid/sync_mark.h"

namespace narrex {

struct ValueCell {
  enum class Tag : std::uint8_t { pointer, real, integer, token };
  static constexpr int kWholeToken = -1;

  Tag tag = Tag::integer;
  Mark pointer;  // reads as unset, and as dangling, once its mark has been deleted
  double real = 0;
  std::int16_t integer = 0;
  Token token{Stream::inp};  // of a token variable: its stream is the variable's
  int field = kWholeToken;   // of a token variable: the field that the next operation on it uses
};

}  // namespace narrex
