// Choice points and what backtracking does with them. A rule pushes its alternatives, generators, groups and undo
// records on the run-time stack; a failure then takes up the latest alternative that is left, putting the scan cursor
// and the trailed variables back as they were when it was pushed.
//
// Where the vocabulary walks with a cursor of its own, the operations take it as a parameter; their forms without one
// act on the engine's scan cursor.
#pragma once

#include "runtime/machine/stack.h"
#include "runtime/machine/value_cell.h"

namespace narrex {

// Not a label: the failure exit of the running rule, where the search ends.
inline constexpr Label kNoLabel = -1;

// An alternative; after the second form, with the cursor as it is now.
void push_choice(Label label);
void push_choice_scan(Label label, const ScanCursor& cursor);
inline void push_choice_scan(Label label) { push_choice_scan(label, machine.cursor); }

// A rule begins: it commits to all that the running rule has done, takes the label as its way out, and trails.
void cut_push_choice(Label label);
inline void cut_push_choice_2(Label label) { cut_push_choice(label); }
inline void cut_push_choice_3(Label label) { cut_push_choice(label); }

void cut_push_choice_label(Label label);

// Commits to what has been done since the innermost mark, or since the running rule began: its alternatives are
// dropped, and its variables stay as they are.
void cut();

// An alternation group is opened by `open_group` or `open_group_scan` with its first alternative, and each further
// one is pushed with `push_choice` or `push_choice_scan`; the code after it begins with `push_nest`. A group yields one
// solution: a later failure passes over the alternatives that it has left.
void push_group();
void open_group(Label label);
void open_group_scan(Label label, const ScanCursor& cursor);
inline void open_group_scan(Label label) { open_group_scan(label, machine.cursor); }
void push_nest();

// A mark fences the cuts of the running rule. Popping it drops what was pushed since, undoing nothing, and opens the
// mark before it again; without an open mark of the running rule it does nothing.
void push_mark();
void pop_mark();

// Drops the latest item and undoes nothing. A mark that it drops opens the mark before it again, as backtracking over
// it does, so that a later cut stops there.
void pop_item();

// A generator over the marks that follow: backtracking puts the cursor back where it is now, moves it on to the
// adjacent mark, and resumes at the label, while there is such a mark.
void push_retry(Label label, const ScanCursor& cursor);
inline void push_retry(Label label) { push_retry(label, machine.cursor); }

// A run of tokens that a pattern took: backtracking moves the cursor back over one token and resumes at the label,
// that many times.
void push_retreat(Label label, const ScanCursor& cursor, int tokens);

// The label of the latest alternative outside that many open groups, or kNoLabel when the running rule has none left
// (reported: the rule should have pushed its way out) or the abort flag is raised. A pending label comes first.
Label backtrack(ScanCursor& cursor, ContextStreams& context, int groups);
inline Label backtrack(int groups) { return backtrack(machine.cursor, machine.context, groups); }

// Backtracking puts the variable's present value back.
void var_trail(ValueCell& cell);

}  // namespace narrex
