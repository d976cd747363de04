// The compiled form of a pattern, for one stream and one direction. Private to this folder.
#pragma once

#include <bitset>
#include <vector>

#include "rules/language/pattern.h"
#include "runtime/braid/sync_mark.h"

namespace narrex {

// A set of tokens: those named by one of the symbols, and those that have all the features of one of the bundles.
struct TokenSet {
  struct Feature {
    std::size_t field;
    std::int16_t value;  // a value index, or a number
  };
  using Bundle = std::vector<Feature>;

  std::span<const FieldDesc> fields;  // of the stream
  std::bitset<256> symbols;           // on a stream whose names are characters
  std::vector<Bundle> bundles;
  bool negated = false;
};

struct Instruction {
  enum class Op : std::uint8_t {
    take,         // step over a token of set `operand`
    take_more,    // over as many more as there are; a failure gives them back one by one
    peek,         // the next token is of that set
    edge,         // the scan's edge lies here
    boundary,     // so does a mark of stream `operand`
    capture,      // remember the position as number `operand`
    prefer_next,  // go on; on failure, `operand` instructions further
    prefer_jump,  // the other way round
    jump,
    ahead,      // what follows up to an `accept` matches here; then go on `operand` instructions further
    not_ahead,  // it does not
    accept,
  };

  Op op;
  Stream stream;  // the stream that the scan must be on, for the operations up to `capture`
  int operand = 0;
};

struct Program {
  std::vector<Instruction> code;
  std::vector<TokenSet> sets;
};

// Compiled at its first use, and kept.
const Program& compiled(Pattern pattern, Stream stream, Direction direction);

}  // namespace narrex
