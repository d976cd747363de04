// The loops of the rule engine: a pointer variable walked over the marks of a stream, and a counter walked to a limit.
//
// A rule procedure runs a loop as a generator. Its body begins with a choice point whose label is the loop operation
// itself, so that when the body fails, backtracking puts back what the body did (the braid aside) and the operation
// runs again: it moves the variable on, commits to what has been done, and names the body as the pending label; or it
// reports that the loop is over, and the code after it runs. The labels are the procedure's: `exit` is where the code
// after the loop begins, `second` the second label, `body` the body's.
#pragma once

#include "runtime/machine/registers.h"
#include "runtime/machine/value_cell.h"

namespace narrex {

// What a loop operation tells its procedure: go on with the code that follows the operation, or at the pending label.
// A loop over marks goes to its body so, and fails when it cannot begin: its variable is no mark of the stream.
enum class LoopResult : std::uint8_t { next, failed, pending };

// Over the marks of the stream, one a round: the next mark, whether or not a token lies between.
LoopResult vloop_left(Label exit, Label second, Label body, Stream stream, ValueCell& pointer);
LoopResult vloop_right(Label exit, Label second, Label body, Stream stream, ValueCell& pointer);

// One round a run of adjacent marks: over the next token to the far end of the run beyond it. The run that the stream
// ends with is not visited.
LoopResult vloop_left_run(Label exit, Label second, Label body, Stream stream, ValueCell& pointer);
LoopResult vloop_right_run(Label exit, Label second, Label body, Stream stream, ValueCell& pointer);

// One round a token: from the far end of the run that the variable stands in, to the mark just beyond the next token.
LoopResult vloop_left_tok(Label exit, Label second, Label body, Stream stream, ValueCell& pointer);
LoopResult vloop_right_tok(Label exit, Label second, Label body, Stream stream, ValueCell& pointer);

// The same, over when the cursor comes to the mark of `bound`, which is not visited.
LoopResult vloop_left_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer, ValueCell& bound);
LoopResult vloop_right_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer, ValueCell& bound);
LoopResult vloop_left_run_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer, ValueCell& bound);
LoopResult vloop_right_run_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer,
                              ValueCell& bound);
LoopResult vloop_left_tok_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer, ValueCell& bound);
LoopResult vloop_right_tok_to(Label exit, Label second, Label body, Stream stream, ValueCell& pointer,
                              ValueCell& bound);

// Labels. Both commit to what has been done.
void cut_set_label(Label label);
LoopResult set_labels(Label exit, Label second);  // always `pending`

// Counted loops. `for_init` sets the counter, and the procedure goes on at its loop test, which lets the body run
// while the counter and the limit differ, and else goes to the exit. The step forms count toward the limit in the
// direction of the step: `for_step` adds the step and tells whether the limit is passed yet (`next`), `for_test_step`
// goes to the exit once it is passed. A counter that wraps around has passed any limit.
LoopResult for_init(Label exit, Label second, ValueCell& counter, ValueCell& initial);
inline LoopResult for_init2(Label exit, Label second, ValueCell& counter, ValueCell& initial) {
  return for_init(exit, second, counter, initial);
}
LoopResult loop_test(ValueCell& counter, ValueCell& limit);
LoopResult for_step(Label exit, Label second, ValueCell& counter, ValueCell& limit, ValueCell& step);
LoopResult for_test_step(ValueCell& counter, ValueCell& limit, ValueCell& step);

}  // namespace narrex
