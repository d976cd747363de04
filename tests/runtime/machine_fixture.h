// The rule engine's tests: fresh registers over a fresh braid, and rule variables of each kind.
#pragma once

#include "runtime/io_fixture.h"
#include "runtime/machine/registers.h"
#include "runtime/machine/value_cell.h"

namespace narrex::test {

class MachineTest : public IoTest {
 protected:
  MachineTest() { machine = Machine{}; }
  ~MachineTest() override { abort_clear(); }
};

inline ValueCell int_cell(std::int16_t value) { return {.tag = ValueCell::Tag::integer, .integer = value}; }
inline ValueCell real_cell(double value) { return {.tag = ValueCell::Tag::real, .real = value}; }
inline ValueCell pointer_cell(Mark mark) { return {.tag = ValueCell::Tag::pointer, .pointer = mark}; }
inline ValueCell token_cell(const Token& token, int field = ValueCell::kWholeToken) {
  return {.tag = ValueCell::Tag::token, .token = token, .field = field};
}

// The index of the mark in `marks`; their count for a mark that is not one of them, such as a sentinel.
inline std::ptrdiff_t index_in(const std::vector<Mark>& marks, Mark mark) {
  return std::ranges::find(marks, mark) - marks.begin();
}

}  // namespace narrex::test
