// The inline commands that change the engine's settings (`e), the voice (`v) and the debugging switches (`dbg).
#pragma once

#include "rules/language/spelling.h"

namespace narrex {

// Takes the command without its backquote. False, with nothing changed, if it is none of these.
bool obey_setting_command(const Spelling& command);

}  // namespace narrex
