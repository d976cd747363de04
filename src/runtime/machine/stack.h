// The run-time stack, on which a search through alternatives keeps what it has yet to try. Backtracking restores the
// scan cursor and trailed variables. It never undoes a change to the braid.
#pragma once

#include <optional>

#include "runtime/machine/cursor.h"

namespace narrex {

inline constexpr std::size_t kStackLimit = 64000;  // items

// Where a search goes on when an alternative is taken; its meaning is up to whoever pushes it.
using Label = int;

// The share of the stack that belongs to one running rule. Whatever the rule leaves there goes with the frame.
class RuleFrame {
 public:
  RuleFrame();
  ~RuleFrame();
  RuleFrame(const RuleFrame&) = delete;
  RuleFrame& operator=(const RuleFrame&) = delete;

  // An alternative: backtracking resumes at the label, with the cursor as it is now.
  void push_choice_scan(Label label, const ScanCursor& cursor);

  // A generator: backtracking moves the cursor on to the adjacent mark and resumes at the label, while there is one.
  void push_retry(Label label, const ScanCursor& cursor);

  // Backtracking moves the cursor back over one token and resumes at the label, that many times.
  void push_retreat(Label label, const ScanCursor& cursor, int tokens);

  // Backtracking puts the variable's present value back.
  void var_trail(Mark& variable);

  // Takes up the latest alternative; nothing when the rule has none left. Unwinds the rule program after an abort.
  std::optional<Label> backtrack(ScanCursor& cursor);

 private:
  std::size_t base_;
};

}  // namespace narrex
