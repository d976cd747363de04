// The run-time stack, on which a search through alternatives keeps what it has yet to try. Backtracking restores the
// scan cursor and trailed variables. It never undoes a change to the braid.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "runtime/machine/registers.h"

namespace narrex {

inline constexpr std::size_t kStackLimit = 64000;  // items
inline constexpr std::size_t kMaxTrailedSize = sizeof(KlattToken);

enum class StackItemKind : std::uint8_t {
  choice_point,
  scan_point,     // a choice point that restores the cursor
  retry_point,    // of a generator
  retreat_point,  // of a pattern element that took as many tokens as it could
  undo_record,
  group,
  nest,
  mark,
};

struct StackEntry {
  StackItemKind kind;
  Label label;  // of the points; 0 for the other items

  bool operator==(const StackEntry&) const = default;
};

// A walk down the stack, from the latest item to the oldest, for a look at what the running rules have pushed. Nothing
// may be pushed or popped while it lasts.
struct StackWalk {
  std::size_t below = 0;  // the items that are still to come
};
std::optional<StackEntry> stack_iter_start(StackWalk& walk);
std::optional<StackEntry> stack_iter_next(StackWalk& walk);

// Empties the stack and gives its memory back; only while no rule runs, when the stack is empty anyway.
void stack_reinit();

// The share of the stack that belongs to one running rule. Whatever the rule leaves there goes with the frame.
class RuleFrame {
 public:
  RuleFrame();
  ~RuleFrame();
  RuleFrame(const RuleFrame&) = delete;
  RuleFrame& operator=(const RuleFrame&) = delete;

  // An alternative: backtracking resumes at the label; after the second form, with the cursor as it is now.
  void push_choice(Label label);
  void push_choice_scan(Label label, const ScanCursor& cursor);

  // A generator: backtracking moves the cursor on to the adjacent mark and resumes at the label, while there is one.
  void push_retry(Label label, const ScanCursor& cursor);

  // Backtracking moves the cursor back over one token and resumes at the label, that many times.
  void push_retreat(Label label, const ScanCursor& cursor, int tokens);

  // Backtracking puts the variable's present value back.
  template <class T>
  void var_trail(T& variable) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kMaxTrailedSize);
    push_undo(std::as_writable_bytes(std::span(&variable, 1)));
  }

  // The alternatives pushed between these two form a group, which yields one solution: a later failure passes over
  // the ones that are left.
  void push_group();
  void push_nest();

  // Commits to what has been done since the innermost mark, or since the frame began: its alternatives are dropped,
  // and its variables stay as they are.
  void cut();
  void push_mark();

  // Drops the latest item, a mark or any other, and undoes nothing.
  void pop_item();

  // Takes up the latest alternative outside that many open groups; nothing when the rule has none left. Unwinds the
  // rule program after an abort.
  std::optional<Label> backtrack(ScanCursor& cursor, ContextStreams& context, int groups = 0);

 private:
  void push_undo(std::span<std::byte> variable);

  std::size_t base_;
};

}  // namespace narrex
