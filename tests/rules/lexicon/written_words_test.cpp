// Every word that the engine writes into the text by itself, said alone: the expansions of abbreviations, the names
// of characters and the words of the radio alphabet, the texts of special tokens, and the words of numbers. They are
// the engine's own, so each must be right. The transcriptions agree with the CMU Pronouncing Dictionary in every
// phone and in the main stress, up to the notation, where no comment says why not; the words that it lacks were read
// one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "data/entry_action.h"
#include "runtime/dictionary/dictionary.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// One row of the table below: a word as the engine writes it and the transcription it must get
// when said alone. Both members are views of string literals, which last for the whole program, so
// the table can be constexpr and own no text.
struct Written {
  // The word is the key and is matched character for character, case included: the row
  // "Bangladesh" would not be found for "bangladesh". The transcription is the whole string that
  // transcription_of must return, brackets, stress digits and syllable divisions included, as in
  // "[1bIl0yXn]" for "billion".
  std::string_view word, transcription;
};

// clang-format off
constexpr Written kWrittenWords[] = {
    {"ablative", "[1A0blx0tXv]"}, {"account", "[0x1kWnt]"}, {"adjective", "[1A0JXk0tXv]"},
    {"admiral", "[1Ad0mR0xl]"}, {"adverb", "[1Ad0vRb]"}, {"advertisement", "[2Ad0vR1tYz0mXnt]"},
    {"afghanistan", "[0Af1gA0nX0stAn]"}, {"africa", "[1A0frX0kx]"}, {"agriculture", "[1A0gri2kHl0CR]"},
    {"aitch", "[1eC]"}, {"alabama", "[2A0lx1bA0mx]"}, {"alaska", "[0x1lA0skx]"}, {"albania", "[0Al1be0ni0x]"},
    {"alberta", "[0Al1bR0tx]"}, {"algeria", "[0Al1Ji0ri0x]"}, {"alpha", "[1Al0fx]"}, {"amount", "[0x1mWnt]"},
    {"and", "[1And]"}, {"annd", "[1And]"}, {"apartment", "[0x1part0mXnt]"}, {"apostrophe", "[0x1pa0strx0fi]"},
    {"april", "[1e0prxl]"}, {"ar", "[1ar]"}, {"arizona", "[2e0rX1zo0nx]"}, {"arkansas", "[1ar0kxn0sa]"},
    {"assistant", "[0x1sI0stxnt]"}, {"association", "[0x2so0Si1e0SXn]"}, {"asterisk", "[1A0stR0Xsk]"},
    {"atmosphere", "[1At0mXs2fir]"}, {"att", "[1At]"}, {"attention", "[0x1tEn0SXn]"}, {"attorney", "[0x1tR0ni]"},
    {"august", "[1c0gXst]"}, {"auxilliary", "[0ag1zIl0yR0i]"}, {"avenue", "[1A0vX0nu]"}, {"average", "[1A0vR0XJ]"},
    {"ay", "[1e]"}, {"back", "[1bAk]"}, {"background", "[1bAk0grWnd]"}, {"backslash", "[1bAk2slAS]"},
    {"bahamas", "[0bx1ha0mXz]"}, {"Bangladesh", "[1bAG0lx0dES]"}, {"baptist", "[1bAp0tXst]"}, {"bar", "[1bar]"},
    {"bedroom", "[1bEd2rum]"}, {"bee", "[1bi]"}, {"belgium", "[1bEl0Jxm]"}, {"bhutan", "[0bu1tAn]"},
    {"billion", "[1bIl0yXn]"}, {"billions", "[1bIl0yXnz]"}, {"boulevard", "[1bUl0x0vard]"}, {"brace", "[1bres]"},
    {"bracket", "[1brA0kXt]"}, {"bravo", "[1bra0vo]"}, {"brazil", "[0brx1zIl]"}, {"britain", "[1brI0tn]"},
    {"brunei", "[0bru1nY]"}, {"building", "[1bIl0dIG]"}, {"bushel", "[1bU0Sxl]"}, {"california", "[2kA0lx1fcr0nyx]"},
    {"cambodia", "[0kAm1bo0di0x]"}, {"captain", "[1kAp0tXn]"}, {"carat", "[1ker0Xt]"},
    {"carolina", "[2kE0rx1lY0nx]"}, {"cent", "[1sEnt]"}, {"centimeter", "[1sEn0tx0mi0tR]"}, {"cents", "[1sEnts]"},
    {"charlie", "[1Car0li]"}, {"christian", "[1krIs0CXn]"}, {"circa", "[1sR0kx]"}, {"circle", "[1sR0kxl]"},
    {"clear", "[1klir]"}, {"clockwise", "[1klak2wYz]"}, {"coefficient", "[2ko0X1fI0Sxnt]"}, {"colon", "[1kol0Xn]"},
    {"colonel", "[1kR0nxl]"}, {"colorado", "[2ka0lR1a0do]"}, {"comma", "[1ka0mx]"}, {"command", "[0kx1mAnd]"},
    {"commander", "[0kx1mAn0dR]"}, {"company", "[1kHm0px0ni]"}, {"connecticut", "[0kx1nE0tx0kxt]"},
    {"corporal", "[1kcr0pR0xl]"}, {"corporation", "[2kcr0pR1e0SXn]"}, {"counterclockwise", "[2kWn0tR1klak2wYz]"},
    {"cubic", "[1kyu0bXk]"}, {"cue", "[1kyu]"}, {"dakota", "[0dx1ko0tx]"}, {"dash", "[1dAS]"},
    {"daylight", "[1de2lYt]"}, {"december", "[0dX1sEm0bR]"}, {"decibel", "[1dE0sx2bEl]"},
    {"deciliter", "[1dE0sx2li0tR]"}, {"decimeter", "[1dE0sx2mi0tR]"}, {"dee", "[1di]"}, {"degree", "[0dX1gri]"},
    {"dekagram", "[1dE0kx2grAm]"}, {"dekaliter", "[1dE0kx2li0tR]"}, {"dekameter", "[1dE0kx2mi0tR]"},
    {"delta", "[1dEl0tx]"}, {"department", "[0dX1part0mXnt]"}, {"detective", "[0dX1tEk0tXv]"},
    {"director", "[0dR1Ek0tR]"}, {"doctor", "[1dak0tR]"}, {"dollar", "[1dal0R]"}, {"dollars", "[1dal0Rz]"},
    {"double", "[1dH0bxl]"}, {"dozen", "[1dH0zxn]"}, {"drive", "[1drYv]"}, {"duplicate", "[1du0plx2ket]"},
    {"each", "[1iC]"}, {"eastern", "[1i0stRn]"}, {"echo", "[1E0ko]"}, {"ee", "[1i]"}, {"eff", "[1Ef]"},
    {"eight", "[1et]"}, {"eighteen", "[1e2tin]"}, {"eighteene", "[1e0tin]"}, {"eighteenth", "[1e2tinT]"},
    {"eighties", "[1e0tiz]"}, {"eightieth", "[1e0ti0XT]"}, {"eightth", "[1etT]"}, {"eighty", "[1e0ti]"},
    {"eks", "[1Eks]"}, {"eleven", "[0X1lE0vxn]"}, {"eleventh", "[0X1lE0vxnT]"}, {"ell", "[1El]"}, {"em", "[1Em]"},
    {"en", "[1En]"}, {"eng", "[1EG]"}, {"equals", "[1i0kwxlz]"}, {"ess", "[1Es]"}, {"etcetera", "[0Et1sE0tR0x]"},
    {"excellency", "[1Ek0slEn0si]"}, {"exchange", "[0Xks1CenJ]"}, {"exclamation", "[2Ek0sklx1me0SXn]"},
    {"eye", "[1Y]"}, {"fahrenheit", "[1fEr0xn0hYt]"}, {"federal", "[1fE0dR0xl]"}, {"feet", "[1fit]"},
    {"fifteen", "[1fIf2tin]"}, {"fifteene", "[1fIf0tin]"}, {"fifteenth", "[0fXf1tinT]"}, {"fifth", "[1fIfT]"},
    {"fifties", "[1fIf0tiz]"}, {"fiftieth", "[1fIf0ti0XT]"}, {"fifty", "[1fIf0ti]"}, {"first", "[1fRst]"},
    {"five", "[1fYv]"}, {"florida", "[1flcr0X0dx]"}, {"fluid", "[1flu0Xd]"}, {"foot", "[1fUt]"},
    {"forties", "[1fcr0tiz]"}, {"fortieth", "[1fcr0ti0XT]"}, {"forty", "[1fcr0ti]"}, {"forward", "[1fcr0wRd]"},
    {"four", "[1fcr]"}, {"fourteen", "[1fcr1tin]"}, {"fourteenth", "[1fcr2tinT]"}, {"fourth", "[1fcrT]"},
    {"foxtrot", "[1fak0strat]"}, {"frequency", "[1fri0kwXn0si]"}, {"friday", "[1frY0de]"},
    {"furnished", "[1fR0nXSt]"}, {"future", "[1fyu0CR]"}, {"gallon", "[1gAl0Xn]"}, {"general", "[1JE0nR0xl]"},
    {"germany", "[1JR0mx0ni]"}, {"golf", "[1galf]"}, {"government", "[1gH0vRn0mXnt]"}, {"governor", "[1gH0vR0nR]"},
    {"gram", "[1grAm]"}, {"grams", "[1grAmz]"}, {"greater", "[1gre0tR]"}, {"greece", "[1gris]"},
    {"greek", "[1grik]"}, {"greenland", "[1grin2lAnd]"}, {"guatemala", "[2gwa0tX1mal0x]"}, {"guinea", "[1gI0ni]"},
    {"haiti", "[1he0ti]"}, {"headquarters", "[1hEd0kwcr0tRz]"}, {"hectoliter", "[1hEk0to2li0tR]"},
    {"height", "[1hYt]"}, {"heights", "[1hYts]"}, {"hertz", "[1hRts]"}, {"highway", "[1hY2we]"},
    {"horsepower", "[1hcr0spW0R]"}, {"hotel", "[2ho1tEl]"}, {"hour", "[1Wr]"}, {"hours", "[1Wrz]"},
    {"hundred", "[1hHn0drXd]"}, {"hundreds", "[1hHn0drXdz]"}, {"iceland", "[1Y0slxnd]"}, {"illinois", "[2I0lx1nO]"},
    {"imitation", "[2I0mX1te0SXn]"}, {"inch", "[1InC]"}, {"inches", "[1In0CXz]"},
    {"incorporated", "[0IG1kcr0pR2e0tXd]"}, {"india", "[1In0di0x]"}, {"indiana", "[2In0di1A0nx]"},
    {"international", "[2In0tR1nA0Sx0nxl]"}, {"iowa", "[1Y0o0x]"}, {"israel", "[1Iz0ri0xl]"},
    {"january", "[1JA0nyu2e0ri]"}, {"javanese", "[2Ja0vx1niz]"}, {"jay", "[1Je]"}, {"jee", "[1Ji]"},
    {"jersey", "[1JR0zi]"}, {"juliet", "[1Ju0li0Et]"}, {"july", "[0Ju1lY]"}, {"junction", "[1JHGk0SXn]"},
    {"june", "[1Jun]"}, {"junior", "[1Jun0yR]"}, {"kansas", "[1kAn0zxs]"}, {"karat", "[1ker0Xt]"}, {"kay", "[1ke]"},
    {"kaybeck", "[1ke2bEk]"}, {"kentucky", "[0kxn1tH0ki]"}, {"kilocalorie", "[1kIl0x2kAl0R0i]"},
    {"kilocycle", "[1kIl0x2sY0kxl]"}, {"kiloelectronvolt", "[1kIl0x2I0lEk2tran0volt]"},
    {"kilogram", "[1kIl0x2grAm]"}, {"kilograms", "[1kIl0x2grAmz]"}, {"kilohertz", "[1kIl0x2hRts]"},
    {"kilometer", "[0kx1la0mx0tR]"}, {"kilometers", "[0kx1la0mx0tRz]"}, {"kilowatt", "[1kIl0x2wat]"},
    {"kuwait", "[0ku1wet]"}, {"large", "[1larJ]"}, {"lavatory", "[1lA0vx2tc0ri]"}, {"lebanon", "[1lE0bx0nXn]"},
    {"leema", "[1li0mx]"}, {"left", "[1lEft]"}, {"less", "[1lEs]"}, {"lieutenant", "[0lu1tE0nxnt]"},
    {"limited", "[1lI0mX0tXd]"}, {"lithuania", "[2lI0Tx1we0ni0x]"}, {"lutheran", "[1lu0TR0xn]"},
    {"luxembourg", "[1lHk0sxm0bRg]"}, {"madame", "[1mA0dxm]"}, {"mademoiselle", "[0mA2dx0mx1zEl]"},
    {"major", "[1me0JR]"}, {"management", "[1mA0nXJ0mXnt]"}, {"manager", "[1mA0nx0JR]"},
    {"manufacture", "[2mA0nyx1fAk0CR]"}, {"manufactured", "[2mA0nyx1fAk0CRd]"}, {"manuscripts", "[1mA0nyX0skrXpts]"},
    {"march", "[1marC]"}, {"margin", "[1mar0JXn]"}, {"mark", "[1mark]"}, {"market", "[1mar0kXt]"},
    {"marketing", "[1mar0kX0tIG]"}, {"masculine", "[1mAs0kyx0lxn]"}, {"massachusetts", "[2mA0sx1Cu0sxts]"},
    {"meeting", "[1mi0tIG]"}, {"megahertz", "[1mE0gx2hRts]"}, {"megawatt", "[1mE0gx2wat]"},
    {"mexico", "[1mEk0sX0ko]"}, {"michigan", "[1mI0SX0gxn]"}, {"mike", "[1mYk]"}, {"miles", "[1mYlz]"},
    {"milliampere", "[1mIl0x2Am0pR]"}, {"millibar", "[1mIl0x2bar]"}, {"millicurie", "[1mIl0x2kyu0ri]"},
    {"milligram", "[1mIl0x0grAm]"}, {"milligrams", "[1mIl0x0grAmz]"}, {"milliliter", "[1mIl0x2li0tR]"},
    {"milliliters", "[1mIl0x2li0tRz]"}, {"millimeter", "[1mIl0x0mi0tR]"}, {"millimeters", "[1mIl0x0mi0tRz]"},
    {"million", "[1mIl0yXn]"}, {"millions", "[1mIl0yXnz]"}, {"millisecond", "[1mIl0X0sE0kxnd]"},
    {"millivolt", "[1mIl0x2volt]"}, {"milliwatt", "[1mIl0x2wat]"}, {"minnesota", "[2mI0nX1so0tx]"},
    {"minus", "[1mY0nXs]"}, {"miscellaneous", "[2mIs0sx1le0ni0xs]"}, {"misses", "[1mI0sXz]"},
    {"mister", "[1mI0stR]"}, {"miz", "[1mIz]"}, {"month", "[1mHnT]"}, {"months", "[1mHnTs]"},
    {"morocco", "[0mR1a0ko]"}, {"mortgage", "[1mcr0gXJ]"}, {"mount", "[1mWnt]"}, {"mountain", "[1mWn0tXn]"},
    {"mountains", "[1mWn0tXnz]"}, {"mozambique", "[2mo0zxm1bik]"}, {"nanosecond", "[1nA0no0sE0kxnd]"},
    {"national", "[1nA0Sx0nxl]"}, {"nebraska", "[0nX1brA0skx]"}, {"negative", "[1nE0gx0tXv]"}, {"net", "[1nEt]"},
    {"netherlands", "[1nE0DR0lxndz]"}, {"nevada", "[0nX1va0dx]"}, {"new", "[1nu]"},
    {"newfoundland", "[1nu0fXnd0lXnd]"}, {"nicaragua", "[2nI0kR1a0gwx]"}, {"nigeria", "[0nY1JI0ri0x]"},
    {"nine", "[1nYn]"}, {"niner", "[1nY0nR]"}, {"niners", "[1nY0nRz]"}, {"nineteen", "[1nYn2tin]"},
    {"nineteene", "[1nYn0tin]"}, {"nineteenth", "[1nYn2tinT]"}, {"nineth", "[1nYnT]"}, {"nineties", "[1nYn0tiz]"},
    {"ninetieth", "[1nYn0ti0XT]"}, {"ninety", "[1nYn0ti]"}, {"north", "[1ncrT]"}, {"northwest", "[0ncr1TwEst]"},
    {"november", "[0no1vEm0bR]"}, {"number", "[1nHm0bR]"}, {"o", "[1o]"}, {"ocean", "[1o0Sxn]"},
    {"october", "[0ak1to0bR]"}, {"ohio", "[0o1hY0o]"}, {"oklahoma", "[2o0klx1ho0mx]"}, {"one", "[1wHn]"},
    {"orchestra", "[1cr0kX0strx]"}, {"oregon", "[1cr0X0gXn]"}, {"oscar", "[1a0skR]"}, {"ounce", "[1Wns]"},
    {"ounces", "[1Wn0sXz]"}, {"owe", "[1o]"}, {"pacific", "[0px1sI0fXk]"}, {"package", "[1pA0kXJ]"},
    {"page", "[1peJ]"}, {"paid", "[1ped]"}, {"papa", "[1pa0px]"}, {"parenthesis", "[0pR1En0TX0sXs]"},
    {"parliament", "[1par0lx0mxnt]"}, {"patented", "[1pA0tn0tXd]"}, {"payment", "[1pe0mXnt]"}, {"pee", "[1pi]"},
    {"pennsylvania", "[2pEn0sxl1ve0nyx]"}, {"per", "[1pR]"}, {"percent", "[0pR1sEnt]"}, {"period", "[1pi0ri0Xd]"},
    {"plain", "[1plen]"}, {"plural", "[1plur0xl]"}, {"plus", "[1plHs]"}, {"point", "[1pOnt]"},
    {"poland", "[1pol0Xnd]"}, {"pound", "[1pWnd]"}, {"pounds", "[1pWndz]"}, {"power", "[1pW0R]"},
    {"quantity", "[1kwan0tX0ti]"}, {"quarterback", "[1kwcr0tR0bAk]"}, {"question", "[1kwEs0CXn]"},
    {"quote", "[1kwot]"}, {"receipt", "[0ri1sit]"}, {"received", "[0ri1sivd]"},
    {"representative", "[2rE0prx1zEn0tx0tXv]"}, {"required", "[0ri1kwYrd]"}, {"right", "[1rYt]"},
    {"river", "[1rI0vR]"}, {"road", "[1rod]"}, {"romeo", "[1ro0mi0o]"}, {"route", "[1rWt]"}, {"saint", "[1sent]"},
    {"savings", "[1se0vIGz]"}, {"second", "[1sE0kXnd]"}, {"secretary", "[1sE0krX2te0ri]"}, {"see", "[1si]"},
    {"semicolon", "[1sE0mi2ko0lXn]"}, {"senator", "[1sE0nx0tR]"}, {"september", "[0sXp1tEm0bR]"},
    {"sergeant", "[1sar0Jxnt]"}, {"seven", "[1sE0vxn]"}, {"seventeen", "[1sE0vxn2tin]"},
    {"seventeene", "[1sE0vxn0tin]"}, {"seventeenth", "[1sE0vxn2tinT]"}, {"seventh", "[1sE0vXnT]"},
    {"seventies", "[1sE0vxn0tiz]"}, {"seventieth", "[1sE0vxn0ti0XT]"}, {"seventy", "[1sE0vxn0ti]"},
    {"sierra", "[0si1Er0x]"}, {"sign", "[1sYn]"}, {"six", "[1sIks]"}, {"sixer", "[1sIk0sR]"},
    {"sixers", "[1sIk0sRz]"}, {"sixteen", "[1sIk2stin]"}, {"sixteene", "[1sIk0stin]"}, {"sixteenth", "[1sIk2stinT]"},
    {"sixth", "[1sIksT]"}, {"sixties", "[1sIk0stiz]"}, {"sixtieth", "[1sIk0sti0XT]"}, {"sixty", "[1sIk0sti]"},
    {"slash", "[1slAS]"}, {"small", "[1smcl]"}, {"solution", "[0sx1lu0SXn]"}, {"somalia", "[0sx1ma0li0x]"},
    {"sslash", "[1slAS]"}, {"standard", "[1stAn0dRd]"}, {"stock", "[1stak]"}, {"street", "[1strit]"},
    {"syria", "[1sI0ri0x]"}, {"tablespoon", "[1te0bxl0spun]"}, {"tablespoons", "[1te0bxl0spunz]"},
    {"tango", "[1tAG0go]"}, {"teaspoon", "[1ti0spun]"}, {"teaspoons", "[1ti0spunz]"}, {"tee", "[1ti]"},
    {"ten", "[1tEn]"}, {"tennessee", "[2tE0nx1si]"}, {"tenth", "[1tEnT]"}, {"than", "[1DAn]"}, {"third", "[1TRd]"},
    {"thirteen", "[1TR1tin]"}, {"thirteenth", "[1TR2tinT]"}, {"thirties", "[1TR0tiz]"}, {"thirtieth", "[1TR0ti0XT]"},
    {"thirty", "[1TR0ti]"}, {"thousand", "[1TW0zXnd]"}, {"thousands", "[1TW0zXndz]"}, {"three", "[1Tri]"},
    {"thursday", "[1TRz0de]"}, {"tilda", "[1tIl0dx]"}, {"time", "[1tYm]"}, {"times", "[1tYmz]"},
    {"township", "[1tWn2SIp]"}, {"triple", "[1trI0pxl]"}, {"triplicate", "[1trI0plX2kxt]"}, {"tuesday", "[1tuz0de]"},
    {"tunisia", "[0tu1ni0Zx]"}, {"turkey", "[1tR0ki]"}, {"turnpike", "[1tRn2pYk]"}, {"twelfth", "[1twElfT]"},
    {"twelve", "[1twElv]"}, {"twenties", "[1twEn0tiz]"}, {"twentieth", "[1twEn0ti0XT]"}, {"twenty", "[1twEn0ti]"},
    {"two", "[1tu]"}, {"unanimous", "[0yu1nA0nx0mxs]"}, {"uniform", "[1yu0nx0fcrm]"}, {"utah", "[1yu0tc]"},
    {"vee", "[1vi]"}, {"velocity", "[0vx1la0sX0ti]"}, {"venezuela", "[2vE0nXz1wel0x]"}, {"verb", "[1vRb]"},
    {"versus", "[1vR0sXs]"}, {"victor", "[1vIk0tR]"}, {"virginia", "[0vR1JI0nyx]"}, {"warehouse", "[1wer2hWs]"},
    {"weber", "[1wE0bR]"}, {"week", "[1wik]"}, {"weekly", "[1wi0kli]"}, {"weeks", "[1wiks]"}, {"weight", "[1wet]"},
    {"whiskey", "[1wI0ski]"}, {"wie", "[1wY]"}, {"win", "[1wIn]"}, {"wisconsin", "[0wX1skan0sXn]"},
    {"yankee", "[1yAG0ki]"}, {"yard", "[1yard]"}, {"yards", "[1yardz]"}, {"year", "[1yir]"}, {"years", "[1yirz]"},
    {"york", "[1ycrk]"}, {"you", "[1yu]"}, {"yue", "[1yu]"}, {"zealand", "[1zil0Xnd]"}, {"zee", "[1zi]"},
    {"zero", "[1zi0ro]"}, {"zulu", "[1zu0lu]"},
    // Where the dictionary says it otherwise:
    {"february", "[1fE0byu2E0ri]"},    // the phones of the names list, feb-yu-ary; the dictionary has a w after the u
    {"kilo", "[1ki0lo]"},              // the radio word, kee-lo, as the alphabet has it
    {"underscore", "[1Hn0dR0skcr]"},   // the name of a character, a noun; the dictionary has the verb's stress
    // The transcription writes a stressed s before a voiced consonant as z, though these say the [s] of their phones:
    {"xray", "[1Ekz0re]"}, {"yugoslavia", "[2yu0go1zla0vi0x]"},
};
// clang-format on

// Numbers that between them are read with every word that numbers are read with.
constexpr std::string_view kNumbers =
    "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 30 40 50 60 70 80 90 100 1000 1000000 1000000000 1st 2nd "
    "3rd 4th 5th 6th 7th 8th 9th 10th 11th 12th 13th 14th 15th 16th 17th 18th 19th 20th 30th 40th 50th 60th 70th 80th "
    "90th 20s 30s 40s 50s 60s 70s 80s 90s 100s 1000s 1000000s 1000000000s 10:05 10:15 10:16 10:17 10:18 10:19 $1.01 "
    "$2.50 1.5 -3 1/2 ten/ten -";

// Splits the text at white space and adds its words to the caller's set, which keeps what earlier
// calls put there. A word that occurs twice, in one text or in several, is kept once: "point five
// point" adds just "five" and "point". Nothing else is stripped, so a word with punctuation
// attached would count as a word of its own and need its own row. An empty text adds nothing.
void add_words(std::string_view text, std::set<std::string>& words) {
  // The string is built explicitly because a stream cannot be made from a string_view, and the
  // outer braces matter: with parentheses the line would declare a function named in that takes a
  // string.
  std::istringstream in{std::string(text)};
  std::string word;
  // Extraction skips runs of white space, so leading, trailing or doubled spaces give no empty
  // words, and the loop ends when no word is left.
  while (in >> word) {
    // Only the first character decides, and the whole token goes: "`ab" is dropped, while "ab`c"
    // would be kept as it stands. A command must therefore be free of spaces and stand apart from
    // the words around it; whatever followed a space inside it would be taken for a word.
    if (!word.starts_with('`')) words.insert(word);  // an inline command inside a name
  }
}

// The texts of abbreviations, characters and the special tokens that are read as their text, from the data file.
std::set<std::string> words_the_engine_writes() {
  // The set owns copies of its words, so nothing in it depends on the texts they were cut from.
  // Its order is that of the characters' codes, capitals before small letters, and the failures of
  // the first loop of the test come in that order.
  std::set<std::string> words;
  // Only the dictionaries named here are walked. The texts of another one would go unnoticed by
  // the test, and a table row for a word found only there would fail as no longer written.
  for (const Dictionary dictionary : {Dictionary::abbr, Dictionary::char_name, Dictionary::tok_dict}) {
    // The enumerator's numeric value is the index, so the layout must hold its dictionaries in the
    // order of the Dictionary enumeration.
    const DictionaryDesc& desc = kDataFileLayout.dictionaries[static_cast<std::size_t>(dictionary)];
    for (const CodeRecord& code : desc.codes) {
      // The action is compared with a TokenAction for tok_dict alone; the codes of the other two
      // dictionaries are taken whatever their action holds. A special token with an action other
      // than plain is passed over, so its text, if it has one, needs no row in the table.
      if (dictionary == Dictionary::tok_dict && code.action != static_cast<std::uint8_t>(TokenAction::plain)) continue;
      // Offsets count from the start of the texts of this dictionary, which its codes share. An
      // offset past their end would make substr throw, while a length that runs past the end is
      // cut short without a sign.
      add_words(desc.texts.substr(code.text_offset, code.text_length), words);
      // A code may have a second text, stored directly behind the first with no separator, so its
      // start is computed. With offset 10 and lengths 6 and 4, the first text is characters 10 to
      // 15 and the second 16 to 19. The two are split by separate calls, since one call over all
      // ten characters would join the last word of the first to the first word of the second. A
      // second length of zero gives an empty view and adds nothing.
      add_words(desc.texts.substr(code.text_offset + code.text_length, code.second_text_length), words);
    }
  }
  // The words of numbers are not gathered from the three dictionaries but from what words_of
  // returns for the sample numbers. A number word that no sample brings out is not checked, and if
  // the table has a row for it that no dictionary text supports, that row fails. A new way to read
  // numbers therefore needs a sample in kNumbers as well as its rows.
  add_words(words_of(kNumbers), words);
  return words;
}

// Checks the table and the engine's words against each other in both directions. The first loop
// wants a row with the right transcription for each word written; the second wants each row's word
// to be written still. So a change to an abbreviation's text usually means a change to the table
// too. The checks are of the kind that lets the test go on, so one run reports all the
// differences.
TEST(ShippedLists, SayEveryWordThatTheEngineWritesRight) {
  // Gathered once, because both loops need the same set.
  const std::set<std::string> written = words_the_engine_writes();
  for (const std::string& word : written) {
    // A linear search by the word member, so the rows need not be sorted and the exceptions can
    // stand at the end of the table. The first match wins: a second row for the same word would
    // never have its transcription compared, and the second loop would not object to it either.
    const auto row = std::ranges::find(kWrittenWords, word, &Written::word);
    // No row was found, so there is nothing to dereference; the continue below keeps the
    // comparison from reading past the table.
    if (row == std::end(kWrittenWords)) {
      // The message shows what the engine says now, in the notation of the table. That is a
      // starting point for the new row and no proof that the pronunciation is right: compare it
      // with the dictionary or read it first.
      ADD_FAILURE() << "The engine writes \"" << word << "\", said " << transcription_of(word);
      continue;
    }
    // The strings must be equal as a whole, so a moved stress or syllable division fails even
    // where the phones agree: "kilometer" must give "[0kx1la0mx0tR]", with the main stress on its
    // second syllable.
    EXPECT_EQ(transcription_of(word), row->transcription) << word;
  }
  // The other direction finds rows left behind, for instance when an abbreviation is removed or
  // its text reworded. Without it such rows would stay in the table and test nothing.
  for (const Written& row : kWrittenWords) {
    // The set compares with the default order of std::string, which offers no lookup by
    // string_view, hence the temporary string.
    EXPECT_TRUE(written.contains(std::string(row.word))) << "The engine no longer writes \"" << row.word << '"';
  }
}

}  // namespace
}  // namespace narrex::test
