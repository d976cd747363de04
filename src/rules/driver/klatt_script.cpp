#include "rules/driver/klatt_script.h"

#include "rules/driver/state.h"
#include "runtime/error.h"
#include "runtime/io/io_statements.h"

namespace narrex {
namespace {

// The programs are named for their number of formants, where that is not five.
std::string_view synthesiser_for(const KlattToken& voice) {
  if (voice.name == 1) return "runklatt";
  if (voice.name == 2 && voice.hed_size > 3) return "runklatt4";
  return "runklatt3";
}

}  // namespace

void write_klatt_script(int script_no) {
  lfile_write(Lfile::cmdfile, concat("u sh(cp prmout.par prmout", script_no, ".par)\n"));
  lfile_close(Lfile::cmdfile);
  lfile_open_out(Lfile::cmdfile);
  lfile_write(Lfile::execfile, concat(synthesiser_for(settings.cur_voice), " prmout", script_no, ".par\n"));
}

}  // namespace narrex
