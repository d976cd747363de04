/*
 * Brings the run time up step by step, stopping at the first step that fails, and sets up the
 * rules once all have succeeded. The error hook goes in first, so it is in place for the reports
 * of the later steps.
 */
#include "runtime/start.h"

#include <cstdlib>

#include "runtime/braid/braid.h"
#include "runtime/dictionary/dictionary.h"
#include "runtime/error.h"
#include "runtime/io/logical_file.h"
#include "runtime/machine/memory.h"
#include "runtime/machine/rule_globals.h"

namespace narrex {

namespace {

bool rt_init() {
  constexpr std::string_view kTag = "Initialization";
  set_error_hook(abort_on_error);
  braid.context_mode = true;
  // Clears what declare_nonseq_streams set earlier, so streams have to be declared after rt_start.
  braid.nonsequential_streams = {};
  lfile_init_table();
  if (!mem_init()) return report_error(kTag, "Can't initialize memory manager");
  if (!vbraid_init()) return report_error(kTag, "Can't initialize the braid");
  return dictinit() || report_error(kTag, "Can't initialize dictionaries");
}

}  // namespace

bool rt_start() {
  if (!rt_init()) return false;
  rule_init();
  return true;
}

void exit_program(int status) { std::exit(status); }

void declare_nonseq_streams(StreamSet streams) { braid.nonsequential_streams = streams; }

}  // namespace narrex
