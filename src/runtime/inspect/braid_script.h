// The whole braid as a script of rule-language commands that would build it again.
#pragma once

#include "runtime/io/logical_file.h"

namespace narrex {

// False when there is no braid yet, or the file refuses the text.
bool vdump_script(Lfile file);

}  // namespace narrex
