// The vocabulary that every rule is written in. docs/architecture.md shows it in use.
//
//   positions.h  marks, spans and times              views.h     phones, letters, syllables, words; loops over them
//   scan.h       walking a stream                    pattern.h   the notation for letter and phone contexts
//   spelling.h   the letters of a word or morph      changes.h   put, erase, project, set
//   nucleus.h    a vowel and its glides
#pragma once

#include "rules/language/changes.h"
#include "rules/language/nucleus.h"
#include "rules/language/positions.h"
#include "rules/language/scan.h"
#include "rules/language/spelling.h"
#include "rules/language/views.h"
