// Rule procedures: what entering and leaving one does to the engine, and the registry of the pointer variables that
// the running procedures hold.
//
// A procedure saves its caller's registers in its frame record and pushes a frame item on the run-time stack; what it
// pushes after that is its own, and goes when it leaves, which puts the caller's registers back. A procedure that
// leaves while the abort flag is raised unwinds its caller too, and so on up to the outermost one, which only fails.
#pragma once

#include "runtime/error.h"
#include "runtime/machine/backtracking.h"

namespace narrex {

// The result of a procedure whose every rule has failed.
inline constexpr int kRuleFailed = 90;

// The save area of a running procedure: its caller's registers, as they were when it was entered.
struct FrameRecord {
  Machine registers;  // all but the pending label, which no frame keeps
  StackItem* frame_item;
  StackItem* top;
  StackItem* mark;
};

// False when the pointer registry is full, after the report; nothing is entered then.
bool rule_enter(FrameRecord& record);

// The procedure's context streams fence its scans (see cursor.h). A scan of the rule vocabulary keeps its own.
inline void vset_streams(ContextStreams& context, StreamSet streams) { context.streams = streams; }
inline void vset_streams(StreamSet streams) { vset_streams(machine.context, streams); }

// A parameter into a local of the wanted type; a pointer is registered. False after "Internal error getting parm".
bool get_parm(ValueCell& local, ValueCell& caller, ValueCell::Tag wanted);

// An unset pointer local, registered; false when the registry is full.
bool ptr_var_init(ValueCell& cell);

// The exits. Both put the caller's registers and stack back; false when that found the pointer registry empty, or at
// the outermost level when the abort flag is raised. Below it, a raised flag unwinds the caller: RuleAbort, unless an
// exception is on its way through already (no rule runs in a destructor while one is).
bool rule_exit(int code);
inline bool rule_return() { return rule_exit(1); }

// Runs just before a failure exit that a label has led to.
inline void fail_hook() {}

// The frame record of the procedure that owns the variable table: the caller of the innermost procedure that saved
// it. Null when no running procedure did, or when its owner is the outermost one.
FrameRecord* find_rule_frame(const void* variable_table);

// The registry of the pointer variables of the running procedures: a frame for each, holding its parameters and
// locals. At most 999 entries, frames included. It holds their count alone: a pointer needs no registry to follow a
// mark that is deleted, for its handle leads on to where the mark went (see ptr_redirect).
bool ptr_stack_push(const ValueCell& cell);
bool ptr_stack_enter();
bool ptr_stack_leave();
int ptr_stack_count();

// A rule procedure for as long as the object lives. Leaving its scope normally is the failure exit, unless `succeed`
// was the way out; an exception passing through leaves it quietly.
class RuleFrame {
 public:
  RuleFrame() {
    if (!rule_enter(record_)) rule_abort();
  }
  ~RuleFrame() noexcept(false) {
    if (!left_) rule_exit(kRuleFailed);
  }
  RuleFrame(const RuleFrame&) = delete;
  RuleFrame& operator=(const RuleFrame&) = delete;

  // The success exit.
  bool succeed() {
    left_ = true;
    rule_return();
    return true;
  }

 private:
  FrameRecord record_;
  bool left_ = false;
};

}  // namespace narrex
