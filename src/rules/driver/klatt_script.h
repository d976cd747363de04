// Command lines that replay the parameter trace in a stand-alone synthesiser, for work on the acoustic rules.
#pragma once

namespace narrex {

// Writes a line to `cmdfile` that keeps the trace under this number, and one to `execfile` that synthesises it.
void write_klatt_script(int script_no);

}  // namespace narrex
