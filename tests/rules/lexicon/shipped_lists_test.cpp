// The lists of dictionaries/ as they ship: for each kind of list, words that the rules alone would get wrong.

#include <gtest/gtest.h>

#include "support/engine.h"

namespace narrex::test {
namespace {

TEST(ShippedLists, SayTheWordsThatTheFrontEndWrites) {
  expect_transcriptions({
      {"9th", "[1nYnT]"},                  // "nineth"
      {"11th", "[0X1lE0vxnT]"},            // "eleventh"
      {"17", "[1sE0vxn2tin]"},             // not sev + en + teen
      {"90", "[1nYn0ti]"},                 // no short i from "nin"
      {"100", "[1wHn] [1hHn0drXd]"},       // not hundr + ed
      {"1000th", "[1wHn] [1TW0zxndT]"},    // its s voiced as in thousand
      {"3:17", "[1Tri] [1sE0vxn0tin]"},    // the time's own "seventeene"
      {"%", "[0pR1sEnt]"},                 // a character's name
      {"_", "[1Hn0dR0skcr]"},              // not un + derscore
      {"Dr. Smith", "[1dak0tR] [1smIT]"},  // an abbreviation
      {"5 ft", "[1fYv] [1fit]"},           // a unit
  });
}

TEST(ShippedLists, KeepFalseAffixesOnTheirWords) {
  expect_transcriptions({
      {"city", "[1sI0ti]"},           // not cite + y
      {"very", "[1vE0ri]"},           // not ver + y
      {"politics", "[1pal0X0tXks]"},  // its s is no plural
      {"ready", "[1rE0di]"},          // its re is no prefix
      {"recent", "[1ri0sXnt]"},       // nor here
      {"minimum", "[1mI0nX0mxm]"},    // not mini + mum
      {"missing", "[1mI0sIG]"},       // not mis + sing
      {"visited", "[1vI0zX0tXd]"},    // no e comes back: not visite + ed
      {"between", "[0bx1twin]"},      // a weak be
  });
}

TEST(ShippedLists, StressWhatTheRulesWouldStressElsewhere) {
  expect_transcriptions({
      {"police", "[0px1lis]"},  // on the second syllable
      {"hotel", "[2ho1tEl]"},   // rising
      {"afternoon", "[2Af0tR1nun]"},
      {"The record.", "[0Dx] [1rE0kRd]."},         // a noun
      {"to record it", "[0tX] [0rX1kcrd] [1It]"},  // a verb
      {"a present", "[0x] [1prE0zXnt]"},
      {"They present it.", "[1De] [0prX1zEnt] [1It]."},
  });
}

TEST(ShippedLists, SplitCompoundsAndPluralsWhereTheyAre) {
  expect_transcriptions({
      {"firework", "[1fYr2wRk]"},  // a compound by its halves
      {"headphone", "[1hEd2fon]"},
      {"Canterbury", "[1kAn0tR0bE0ri]"},  // a tail of place names
      {"policeman", "[0px1lis0mxn]"},     // a weak man
      {"outlaw", "[1Wt2lc]"},             // a prefix that takes the stress
      {"menus", "[1mE0nyuz]"},            // a plural after u
      {"cookies", "[1kU0kiz]"},           // a singular in -ie
      {"prognoses", "[0prag1no0siz]"},    // a plural in -ses of a root in -sis
      {"emphases", "[1Em0fx0siz]"},
      {"dishonest", "[0dIs1a0nxst]"},  // a dis that is a prefix
      {"calendar", "[1kAl0Xn0dR]"},    // light syllables: stressed three from the end
  });
}

TEST(ShippedLists, GiveRootsAndNamesTheirPhones) {
  expect_transcriptions({
      {"give", "[1gIv]"},
      {"giving", "[1gI0vIG]"},          // the root serves its family
      {"outrider", "[1W0trY0dR]"},      // a root listed in the singular
      {"outriders", "[1W0trY0dRz]"},    // serves its plural as well
      {"producing", "[0prX1du0sIG]"},   // its e restored
      {"somebody", "[1sHm0bH0di]"},     // the letters say [som]; body follows its own rule
      {"everybody", "[1Ev0ri0ba0di]"},  // but keeps its [a] after every
      {"woman", "[1wU0mxn]"},
      {"said", "[1sEd]"},
      {"school", "[1skul]"},     // a hard ch
      {"machine", "[0mx1Sin]"},  // a French one
      {"girl", "[1gRl]"},        // a hard g
      {"music", "[1myu0zXk]"},   // a voiced s
      {"guess", "[1gEs]"},       // a silent u
      {"Thursday", "[1TRz0de]"},
      {"Ohio", "[0o1hY0o]"},
      {"Tokyo", "[1to0ki0o]"},
  });
}

}  // namespace
}  // namespace narrex::test
