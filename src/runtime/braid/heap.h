// Where sync marks live. The heap keeps its blocks for the life of the process and recycles freed marks, so a sentence
// costs no allocation, and a stale handle always points at memory that can tell it so.
#pragma once

#include "runtime/braid/sync_mark.h"

namespace narrex {

// A mark that is present in no stream and not on the spine. Numbers start at 3, after those of the sentinels.
SyncMark* vnew_sync();

// Frees the mark. Its handles lead to `redirect` when there is one, and read as unset otherwise.
void vretire_sync(SyncMark* mark, SyncMark* redirect);

// Frees every mark at once.
void heap_reset();

}  // namespace narrex
