// The whole braid in a binary file, and back.
//
// An int has 16 bits, high byte first, in two's complement. A string ends with a NUL.
//
//   header   string "", int 0, int 1, int 0
//   schema   for each stream   string name, int fields, byte nonsequential
//              for each field  string name, int type, int value names, int name-valued
//   bodies   for the spine (-2), then for each stream: '}', int number, and its records from left to right
//              token  '{', then each field: a value index as a byte, an int, or a real as a string
//              mark   '|', int number, byte lower, byte higher: the previous and the next body that holds it, or -1
//                     on the spine also: byte nonsequential, byte in one stream, byte only in nonsequential streams
//   trailer  'y'
//
// The sentinels have no records. Reals keep six digits, and the fences of scans are not saved.
#pragma once

#include <string_view>

namespace narrex {

bool vsave_braid(std::string_view file_name);

// Replaces the braid, and so unsets all handles. A file that is refused, with a report, leaves the braid as it was.
bool vrestore_braid(std::string_view file_name);

}  // namespace narrex
