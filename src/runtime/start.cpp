#include "runtime/start.h"

#include <cstdlib>

#include "runtime/braid/braid.h"
#include "runtime/dictionary/dictionary.h"
#include "runtime/error.h"
#include "runtime/io/logical_file.h"

namespace narrex {

bool rt_start() {
  set_error_hook(abort_on_error);
  lfile_init_table();
  braid.context_mode = true;
  braid.nonsequential_streams = {};
  vbraid_init();
  return dictinit() || report_error("Initialization", "Can't initialize dictionaries");
}

void exit_program(int status) { std::exit(status); }

void declare_nonseq_streams(StreamSet streams) { braid.nonsequential_streams = streams; }

}  // namespace narrex
