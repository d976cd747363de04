// The rows that the entry actions are written for: each code stands for the phones, the text, the action or the
// duration below, and a key of the shipped lists carries it. A list can be pruned of anything but these.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "dictionary_compiler/compiler.h"
#include "dictionary_compiler/list_reader.h"
#include "runtime/dictionary/dictionary.h"
#include "support/engine.h"

namespace narrex::test {
namespace {

// In the lists' own format. Where keys share a code, one of them stands for all.
const ListTexts kFixedRows = {
    {"words", R"rows(
a                [x]                          1
again            [x g E n]                    2
against          [x g E n s t]                3
aye              [Y]                          24
have             have                         54
notwithstanding  [n a t w I T s t A n d I G]  89
rapprochement    [r a p r o S m c]            102
rapprochements   [r a p r o S m c]            103
supposed         supposed                     113
their            [D e r]                      123
there            [D e r]                      126
they're          [D e r]                      131
used             used                         144
you              you                          171
you've           [y u v]                      175
)rows"},
    {"roots", R"rows(
abalone          [A b x l o n i]                1
eau              [o]                            86
body             body                           150
breath           breath                         168
breathy          [b r E T i]                    169
close            close                          248
create           [k r i e t]                    313
creat            [k r i e t]                    314
des              des                            353
design           [d X z Y n]                    354
entrepreneurial  [a n t r x p r x n R i x l]    433
eye              [Y]                            459
i                [Y]                            618
kilo             kilo                           660
letup            [l E F H p]                    688
live             live                           700
machete          [m x S E t i]                  1
me               [m i]                          33
minute           minute                         43
nineteen         [n Y n t i n]                  93
nineteene        [n Y n t i n]                  94
oilcan           [O l k A n]                    126
our              our                            141
parliamentarian  [p a r l x m X n t e r i X n]  157
produce          produce                        224
read             read                           257
setup            [s E F H p]                    338
stein            stein                          395
too              [t u]                          463
two              [t u]                          494
unit             unit                           499
use              use                            505
whatever         [w H F E v x r]                547
zebra            [z i b r x]                    583
)rows"},
    {"pnames", R"rows(
hebrew        [h i b r u]                94
louis         louis                      138
afghanistan   [A f g A n X s t A n]      213
buenos        [b w E n X s]              246
buenas        [b w E n X s]              247
indianapolis  [I n d i x n A p x l I s]  303
thai          [t Y]                      399
february      [f E b y u E r i]          423
thanksgiving  [T A n k s g I v I G]      429
thursday      [T R z d e]                430
)rows"},
    {"functwords", R"rows(
a          [x]                          1
again      [0 x 1 g E n]                2
ain't      [e n t]                      3
among      [0 x 1 m H G]                4
an         [A n]                        5
and        [A n d]                      6
are        [a r]                        7
aren't     [a r n t]                    8
as         [A z]                        9
at         [A t]                        10
be         [b i]                        11
because    [0 b x 1 k H z]              12
been       [b I n]                      13
both       [b o T]                      14
but        [b H t]                      15
by         [b a y]                      16
can        [k A n]                      17
can't      [k A n t]                    18
could      [k U d]                      19
couldn't   [1 k U 0 d n t]  syllabic_n  20
da         [d H]                        21
did        [d I d]                      22
didn't     [1 d I 0 d n t]  syllabic_n  23
do         [d u]                        24
does       [d H z]                      25
doesn't    [1 d H 0 z X n t]            26
don't      [d o n t]                    27
for        [f c r]                      28
from       [f r H m]                    29
get        [g E t]                      30
had        [h A d]                      31
hadn't     [1 h A 0 d n t]  syllabic_n  32
has        [h A z]                      33
hasn't     [1 h A 0 z X n t]            34
have       have                         35
haven't    [1 h A 0 v X n t]            36
he         [h i]                        37
he'll      [h i l]                      38
her        [h R]                        39
him        [h I m]                      40
his        [h I z]                      41
how        [h a w]                      42
how'd      [h a w d]                    43
how'll     [h a w l]                    44
i          [a y]                        45
i'd        [a y d]                      46
if         [I f]                        47
i'll       [a y l]                      48
i'm        [a y m]                      49
in         [I n]                        50
into       [1 I n 0 t u]                51
i've       [a y v]                      52
is         [I z]                        53
isn't      [1 I 0 z X n t]              54
it         [I t]                        55
it's       [I t s]                      56
may        [m e]  not_a_name            57
me         [m i]                        58
must       [m H s t]                    59
mustn't    [1 m H 0 s x n t]            60
my         [m a y]                      61
not        [n a t]                      62
of         [H v]                        63
on         [a n]                        64
or         [c r]                        65
our        [a r]                        66
shall      [S A l]                      67
she        [S i]                        68
should     [S U d]                      69
shouldn't  [1 S U 0 d n t]  syllabic_n  70
so         [s o]                        71
some       [s H m]                      72
than       [D A n]                      73
that       [D A t]                      74
that's     [D A t s]                    75
the        [D H]                        76
their      [D e r]                      77
them       [D E m]                      78
then       [D E n]                      79
these      [D i z]                      80
they       [D e]                        81
they'd     [D e d]                      82
they'll    [D e l]                      83
they're    [D e r]                      84
they've    [D e v]                      85
this       [D I s]                      86
those      [D o z]                      87
to         [t u]                        88
us         [H s]                        89
was        [w H z]                      90
wasn't     [1 w H 0 z x n t]            91
we         [w i]                        92
were       [w R]                        93
weren't    [1 w R 0 r X n t]            94
we'll      [w i l]                      95
we're      [w i r]                      96
what       [w H t]                      97
when       [w E n]                      98
where      [w e r]                      99
which      [w I t S]                    100
while      [w a y l]                    101
who        [h u]                        102
who'd      [h u d]                      103
who'll     [h u l]                      104
who's      [h u z]                      105
whom       [h u m]                      106
whose      [h u z]                      107
why        [w a y]                      108
why'd      [w a y d]                    109
why's      [w a y z]                    110
will       [w I l]                      111
with       [w I T]                      112
won't      [w o n t]                    113
would      [w U d]                      114
wouldn't   [1 w U 0 d n t]  syllabic_n  115
you        [y u]                        116
your       [y c r]                      117
you've     [y u v]                      118
you'd      [y u d]                      119
you'll     [y u l]                      120
you're     [y u r]                      121
youve      [y u v]                      122
)rows"},
    {"freqwords", R"rows(
about     [0 x 1 b a w t]      1
after     [1 A f 0 t R]        2
against   [0 x 1 g E n s t]    3
all       [c l]                4
also      [1 c l 0 s o]        5
any       [1 E 0 n i]          6
apart     [0 x 1 p a r t]      7
back      [b A k]              8
before    [0 b x 1 f c r]      9
each      [i t S]              14
even      [1 i 0 v X n]        15
given     [g I v X n]          19
just      [d Z H s t]          25
many      [1 m E 0 n i]        32
next      [n E k s t]          39
only      [1 o n 0 l i]        47
other     [1 H 0 D R]          48
over      [1 o 0 v R]          50
small     [s m c l]            63
think     [T I G k]            68
thousand  [1 T a w 0 z x n d]  71
used      used                 79
)rows"},
    {"funct_words", R"rows(
her         146ms              1
as          127ms              2
my          164ms              3
i've        202ms              4
such        264ms              5
that's      252ms              6
some        214ms              7
i'd         178ms              8
them        165ms              9
where's     285ms              10
then        189ms              11
having      312ms              12
she's       216ms              13
was         150ms              14
ought       277ms              15
what's      252ms              16
onto        294ms              17
not         182ms              18
under       315ms              19
may         220ms  not_a_name  20
while       269ms              21
is          125ms              22
all         260ms              23
we've       215ms              24
who's       247ms              25
and         131ms              26
you'll      204ms              27
i           125ms              28
what        212ms              29
he'd        202ms              30
since       303ms              31
around      361ms              32
unless      318ms              33
beneath     460ms              34
let's       293ms              35
how'll      300ms              36
beyond      420ms              37
without     395ms              38
toward      362ms              39
behind      429ms              40
either      311ms              41
being       303ms              42
because     362ms              43
below       422ms              44
when        191ms              45
who'll      247ms              46
through     272ms              47
us          145ms              48
did         159ms              49
a           83ms               50
he'll       209ms              51
an          117ms              52
it's        162ms              53
does        182ms              54
had         158ms              55
of          107ms              56
the         96ms               57
i'm         178ms              58
their       195ms              59
she'll      220ms              60
we'd        202ms              61
this        187ms              62
so          212ms              63
if          127ms              64
you'd       202ms              65
i'll        200ms              66
he's        202ms              67
that'll     295ms              68
must        240ms              69
among       316ms              70
amongst     445ms              71
along       322ms              72
between     403ms              73
themselves  551ms              74
itself      429ms              75
wherever    509ms              76
underneath  546ms              77
although    412ms              78
whenever    499ms              79
his         149ms              80
it          115ms              81
with        170ms              82
have        187ms              83
has         156ms              84
for         154ms              85
where       227ms              86
from        187ms              87
shall       214ms              88
we're       202ms              89
both        270ms              90
or          132ms              91
would       170ms              92
whom        232ms              93
though      270ms              94
over        312ms              95
across      357ms              96
whose       251ms              97
been        180ms              98
they        162ms              99
which       230ms              100
nor         212ms              101
they'd      220ms              102
you're      202ms              103
how's       291ms              104
they're     220ms              105
do          149ms              106
on          133ms              107
during      405ms              108
than        169ms              109
beside      416ms              110
but         162ms              111
despite     477ms              112
himself     481ms              113
via         236ms              114
in          108ms              115
after       340ms              116
were        159ms              117
towards     374ms              118
those       245ms              119
could       181ms              120
you've      215ms              121
who         180ms              122
there'll    297ms              123
these       241ms              124
are         132ms              125
our         164ms              126
they've     222ms              127
how'd       291ms              128
at          125ms              129
into        293ms              130
how         226ms              131
upon        304ms              132
till        275ms              133
him         148ms              134
about       309ms              135
be          144ms              136
she         160ms              137
why         226ms              138
might       240ms              139
whether     311ms              140
within      324ms              141
here's      280ms              142
until       316ms              143
should      213ms              144
you         136ms              145
we          135ms              146
am          158ms              147
above       320ms              148
me          148ms              149
there's     252ms              150
throughout  478ms              151
your        179ms              152
can         164ms              153
they'll     220ms              154
he          128ms              155
against     373ms              156
per         232ms              157
who'd       245ms              158
we'll       202ms              159
before      370ms              160
there       191ms              161
to          107ms              162
by          155ms              163
each        301ms              164
that        169ms              165
whereas     458ms              166
its         160ms              167
she'd       216ms              168
)rows"},
    {"prod_prefixes", R"rows(
a        [e]              1
ambi     [A m b i]        2
anglo    [A G g l o]      3
anti     [A n t i]        4
auto     [c t o]          5
cardio   [k a r d i o]    6
co       [k o]            7
contra   [k a n t r x]    8
de       [d i]            9
demi     [d E m i]        10
ex       [E k s]          11
extra    [E k s t r x]    12
fitz     [f I t s]        13
hetero   [h E t x r o]    14
homo     [h o m o]        15
hyper    [h Y p R]        16
hypo     [h Y p o]        17
infra    [I n f r x]      18
micro    [m Y k r o]      19
mini     [m I n i]        20
non      [n a n]          21
para     [p e r x]        22
physio   [f I z i o]      23
pre      [p r i]          24
pro      [p r o]          25
radio    [r e d i o]      26
re       [r i]            27
self     [s E l f]        28
semi     [s E m i]        29
socio    [s o s i o]      30
sub      [s H b]          31
super    [s u p R]        32
ultra    [H l t r x]      33
un       [H n]            34
aero     [E r o]          35
astro    [A s t r o]      36
audio    [c d i o]        37
bio      [b Y o]          38
chemo    [k i m o]        39
electro  [x l E k t r o]  40
equi     [E k w i]        41
geo      [J i o]          42
hydro    [h Y d r o]      43
macro    [m A k r o]      44
mc       [m x k]          45
meta     [m E t x]        46
neo      [n i o]          47
nitro    [n Y t r o]      48
o'       [o]              49
omni     [a m n i]        50
photo    [f o t o]        51
poly     [p a l i]        52
psycho   [s Y k o]        53
pseudo   [s u d o]        54
pyro     [p Y r o]        55
quadri   [k w a d r X]    56
retro    [r E t r o]      57
tele     [t E l X]        58
thermo   [T R m o]        59
bi       [b Y]            60
counter  [k W n t R]      61
di       [d Y]            62
dis      [d I s]          63
fore     [f c r]          64
il       [I l]            65
im       [I m]            66
in       [I n]            67
inter    [I n t R]        68
intra    [I n t r x]      69
ir       [i r]            70
mid      [m I d]          71
mono     [m a n o]        72
multi    [m H l t i]      73
out      [W t]            74
over     [o v R]          75
post     [p o s t]        76
tri      [t r Y]          77
under    [H n d R]        78
up       [H p]            79
mis      [m I s]          80
north    [n o r T]        81
south    [s W T]          82
with     [w I T]          83
)rows"},
    {"suffixes", R"rows(
able     [x b x l]                      1
ability  [x b I l X t i]  bears_stress  2
ably     [x b l i]                      3
age      [X J]                          4
al       [x l]                          5
ance     [X n s]                        6
dom      [d x m]                        7
'd       [X d]  [d]  contracted_d       8
ed       [d]  [X d]  ed                 9
edly     [X d l i]                      10
edness   [X d n X s]                    11
ee       [i]  bears_stress              12
eer      [i r]  bears_stress            13
er       [x r]                          14
ess      [X s]                          15
est      [X s t]                        16
eth      [X T]                          17
ford     [f R d]                        18
ful      [f x l]                        19
ham      [h x m]                        20
hart     [h a r t]                      21
hood     [h U d]  bears_stress          22
ic       [X k]                          23
ical     [X k x l]                      24
ing      [I G]                          25
in'      [x n]                          26
ish      [X S]                          27
ism      [X z x m]                      28
ist      [X s t]                        29
'll      [x l]                          30
land     [l x n d]                      31
less     [l X s]                        32
ley      [l i]                          33
ly       [l i]                          34
man      [m x n]                        35
ment     [m X n t]                      36
ness     [n X s]                        37
or       [x r]                          38
're      [R]                            39
sen      [s x n]                        40
ship     [S I p]  bears_stress          41
some     [s x m]                        42
son      [s x n]                        43
ston     [s t x n]                      44
strom    [s t r x m]                    45
ton      [t x n]                        46
've      [x v]                          47
ward     [w R d]                        48
y        [i]  [X]  y                    49
)rows"},
    {"abbr", R"rows(
abl    "ablative"                            1
Acct   "account"                             2
adj    "adjective"                           3
Adm    "admiral"                             4
adv    "adverb"                              5
advt   "advertisement"                       6
Afg    "afghanistan"                         7
Afr    "africa"                              8
agric  "agriculture"                         9
Ala    "alabama"                             10
Alas   "alaska"                              11
Alb    "albania"                             12
Alg    "algeria"                             13
Alta   "alberta"                             14
Amt    "amount"                              15
Apt    "apartment"  before_period            16
Apr    "april"                               17
Ariz   "arizona"                             18
Ark    "arkansas"                            19
Assn   "association"                         20
Asst   "assistant"                           21
atm    "atmosphere"                          22
Attn   "attention"                           23
Atty   "attorney"                            24
Aug    "august"                              25
aux    "auxilliary"                          26
Ave    "avenue"                              27
Avg    "average"                             28
Bah    "bahamas"                             29
Bapt   "baptist"                             30
bdrm   "bedroom"                             31
Belg   "belgium"                             32
Bhu    "bhutan"                              33
bkgd   "background"                          34
Bldg   "building"                            35
Blvd   "boulevard"                           36
Bngl   "Bangladesh"                          37
Braz   "brazil"                              38
Brit   "britain"                             39
Bru    "brunei"                              40
bu     "bushel"                              41
ca     "circa"                               42
Cal    "california"                          43
Calif  "california"                          44
Camb   "cambodia"                            45
Capt   "captain"                             46
cckw   "counterclockwise"                    47
ccw    "counterclockwise"                    48
Cdr    "commander"                           49
Chr    "christian"                           50
Cir    "circle"                              51
clr    "clear"                               52
cm     "centimeter"                          53
Co     "company"                             54
coeff  "coefficient"                         55
Col    "colonel"                             56
Colo   "colorado"                            57
cmd    "command"                             58
Corp   "corporation"                         59
Cpl    "corporal"                            60
Cpt    "captain"                             61
Conn   "connecticut"                         62
cu     "cubic"                               63
cw     "clockwise"                           64
dB     "decibel"                             65
db     "decibel"                             66
Dec    "december"                            67
deg    "degree"                              68
Dept   "department"                          69
Det    "detective"                           70
Dir    "director"                            71
dkg    "dekagram"                            72
dkl    "dekaliter"                           73
dkm    "dekameter"                           74
dl     "deciliter"                           75
dm     "decimeter"                           76
Dr     "doctor"  "drive"  before_name        77
dup    "duplicate"                           78
doz    "dozen"                               79
dz     "dozen"                               80
dpt    "department"                          81
ea     "each"                                82
EDT    "eastern daylight time"               83
EST    "eastern standard time"               84
Etc    "etcetera"                            85
Exc    "excellency"                          86
Fahr   "fahrenheit"                          87
Feb    "february"                            88
fed    "federal"                             89
Fla    "florida"                             90
Flor   "florida"                             91
fl     "fluid"                               92
freq   "frequency"                           93
Fri    "friday"                              94
ft     "foot"  "feet"  unit                  95
furn   "furnished"                           96
fut    "future"                              97
Fwd    "forward"                             98
Gen    "general"                             99
Ger    "germany"                             100
Gk     "greek"                               101
gm     "gram"  "grams"  unit                 102
Gov    "governor"                            103
govt   "government"                          104
Govt   "government"                          105
Gr     "greece"                              106
Grnld  "greenland"                           107
Guat   "guatemala"                           108
Guin   "guinea"                              109
Hai    "haiti"                               110
hdqrs  "headquarters"                        111
hgt    "height"                              112
Hwy    "highway"                             113
hl     "hectoliter"                          114
hp     "horsepower"                          115
hr     "hour"                                116
hrs    "hours"                               117
ht     "height"                              118
Hts    "heights"                             119
Hz     "hertz"                               120
Ia     "iowa"                                121
Icel   "iceland"                             122
IEEE   "eye triple ee"                       123
Ill    "illinois"                            124
imit   "imitation"                           125
in     "inch"  "inches"  unit_before_period  126
Inc    "incorporated"                        127
Ind    "indiana"                             128
Intl   "international"                       129
Isr    "israel"                              130
Jan    "january"                             131
Jav    "javanese"                            132
Jct    "junction"                            133
Jr     "junior"                              134
Jul    "july"                                135
Jun    "june"                                136
Junc   "junction"                            137
Kans   "kansas"                              138
kc     "kilocycle"                           139
kcal   "kilocalorie"                         140
Ky     "kentucky"                            141
keV    "kiloelectronvolt"                    142
kg     "kilogram"  "kilograms"  unit         143
kHz    "kilohertz"                           144
km     "kilometer"  "kilometers"  unit       145
kt     "karat"                               146
Kuw    "kuwait"                              147
kW     "kilowatt"                            148
kWh    "kilowatt hour"                       149
lav    "lavatory"                            150
lb     "pound"  "pounds"  unit               151
lbs    "pounds"                              152
Leb    "lebanon"                             153
lg     "large"                               154
Lith   "lithuania"                           155
Lieut  "lieutenant"                          156
Ltd    "limited"                             157
ltd    "limited"                             158
Luth   "lutheran"                            159
Lux    "luxembourg"                          160
MA     "massachusetts"  after_comma          161
mA     "milliampere"                         162
Maj    "major"                               163
manuf  "manufacture"                         164
Mar    "march"                               165
marg   "margin"                              166
masc   "masculine"                           167
mb     "millibar"                            168
mCi    "millicurie"                          169
Mdme   "madame"                              170
Mex    "mexico"                              171
mfd    "manufactured"                        172
mg     "milligram"  "milligrams"  unit       173
Mgr    "manager"                             174
Mgmt   "management"                          175
MHz    "megahertz"                           176
Mich   "michigan"                            177
Minn   "minnesota"                           178
Misc   "miscellaneous"                       179
mkt    "market"                              180
mktg   "marketing"                           181
mL     "milliliter"  "milliliters"  unit     182
Mlle   "mademoiselle"                        183
mm     "millimeter"  "millimeters"  unit     184
Mme    "madame"                              185
mngr   "manager"                             186
Mor    "morocco"                             187
mo     "month"  "months"  unit               188
mos    "months"                              189
Moz    "mozambique"                          190
mpg    "miles per gallon"                    191
mph    "miles per hour"                      192
Mr     "mister"                              193
ms     "millisecond"                         194
Ms     "miz"                                 195
Mt     "mount"  "mountain"  before_name      196
Mrs    "misses"                              197
mss    "manuscripts"                         198
msec   "millisecond"                         199
mtg    "meeting"                             200
mtge   "mortgage"                            201
Mtn    "mountain"                            202
Mts    "mountains"                           203
mV     "millivolt"                           204
mW     "milliwatt"                           205
MW     "megawatt"                            206
Natl   "national"                            207
NC     "north carolina"                      208
NCAA   "en see double ay"                    209
ND     "north dakota"                        210
Neb    "nebraska"                            211
neg    "negative"                            212
Nev    "nevada"                              213
Neth   "netherlands"                         214
Nfld   "newfoundland"                        215
Ng     "eng"                                 216
Nic    "nicaragua"                           217
Nig    "nigeria"                             218
NJ     "new jersey"                          219
NM     "new mexico"                          220
No     "number"  before_digit                221
Nov    "november"                            222
nsec   "nanosecond"                          223
nt     "net"                                 224
NW     "northwest"                           225
NY     "new york"                            226
NYSE   "new york stock exchange"             227
NZ     "new zealand"                         228
Oc     "ocean"                               229
Oct    "october"                             230
OH     "ohio"  after_comma                   231
Okla   "oklahoma"                            232
OR     "oregon"  after_comma                 233
orch   "orchestra"                           234
oz     "ounce"  "ounces"  unit               235
PA     "pennsylvania"  after_comma           236
Pac    "pacific"                             237
Parl   "parliament"                          238
pat    "patented"                            239
pct    "percent"                             240
pd     "paid"                                241
Penna  "pennsylvania"                        242
pg     "page"                                243
pkg    "package"                             244
pln    "plain"                               245
pl     "plural"                              246
pmt    "payment"                             247
Pol    "poland"                              248
PST    "pacific standard time"               249
pwr    "power"                               250
QB     "quarterback"                         251
Qty    "quantity"                            252
Rd     "road"                                253
rcpt   "receipt"                             254
rcvd   "received"                            255
recd   "received"                            256
Rep    "representative"                      257
reqd   "required"                            258
riv    "river"                               259
Rte    "route"                               260
Secy   "secretary"                           261
Sen    "senator"                             262
Sep    "september"                           263
Sept   "september"                           264
Sgt    "sergeant"                            265
sm     "small"                               266
soln   "solution"                            267
Som    "somalia"                             268
St     "saint"  "street"  before_name        269
svgs   "savings"                             270
Syr    "syria"                               271
Tbsp   "tablespoon"  "tablespoons"  unit     272
Tenn   "tennessee"                           273
Thu    "thursday"                            274
Tpke   "turnpike"                            275
Twp    "township"                            276
tripl  "triplicate"                          277
tsp    "teaspoon"  "teaspoons"  unit         278
tsps   "teaspoons"                           279
Tue    "tuesday"                             280
Tun    "tunisia"                             281
Turk   "turkey"                              282
unan   "unanimous"                           283
Ut     "utah"                                284
Va     "virginia"                            285
vb     "verb"                                286
vel    "velocity"                            287
Venez  "venezuela"                           288
vs     "versus"                              289
Wb     "weber"                               290
whse   "warehouse"                           291
Wis    "wisconsin"                           292
wk     "week"  "weeks"  unit                 293
wks    "weeks"                               294
wkly   "weekly"                              295
wt     "weight"                              296
yd     "yard"  "yards"  unit                 297
yds    "yards"                               298
yr     "year"  "years"  unit                 299
yrs    "years"                               300
Yugo   "yugoslavia"                          301
)rows"},
    {"char_name", R"rows(
!   " exclamation `0 point"            1
@   " att `0 sign"                     2
\#  " number"                          3
$   " dollar"                          4
%   " percent"                         5
^   " carat"                           6
&   " and"  " annd"  ampersand         7
*   " times"  " asterisk"  asterisk    8
(   " left parenthesis"                9
)   " right parenthesis"               10
-   " dash"                            11
_   " underscore"                      12
=   " equals"                          13
+   " plus"                            14
\\  " backslash "                      15
|   " bar"                             16
`   " back `0 quote"                   17
~   " tilda"                           18
[   " left bracket"                    19
{   " left brace"                      20
]   " right bracket"                   21
}   " right brace"                     22
;   " semicolon"                       23
:   " colon"                           24
'   " apostrophe"                      25
"   " quote"                           26
,   " comma"                           27
<   " less than"                       28
.   " period"                          29
>   " greater than"                    30
/   " slash"                           31
?   " question `0 mark"                32
1   " one"                             33
2   " two"                             34
3   " three"                           35
4   " four"                            36
5   " five"                            37
6   " six"                             38
7   " seven"                           39
8   " eight"                           40
9   " nine"                            41
0   " zero"                            42
a   " ay"  " alpha"  letter_a          43
b   " bee"  " bravo"  letter           44
c   " see"  " charlie"  letter         45
d   " dee"  " delta"  letter           46
e   " ee"  " echo"  letter             47
f   " eff"  " foxtrot"  letter         48
g   " jee"  " golf"  letter            49
h   " aitch"  " hotel"  letter         50
i   " eye"  " india"  letter           51
I   " eye"  " india"  capital_i        52
j   " jay"  " juliet"  letter          53
k   " kay"  " kilo"  letter            54
l   " ell"  " leema"  letter           55
m   " em"  " mike"  letter             56
n   " en"  " november"  letter         57
o   " owe"  " oscar"  letter           58
p   " pee"  " papa"  letter            59
q   " cue"  " kaybeck"  letter         60
r   " ar"  " romeo"  letter            61
s   " ess"  " sierra"  letter          62
t   " tee"  " tango"  letter           63
u   " yue"  " uniform"  letter         64
v   " vee"  " victor"  letter          65
w   " double you"  " whiskey"  letter  66
x   " eks"  " xray"  letter            67
y   " wie"  " yankee"  letter          68
z   " zee"  " zulu"  letter            69
)rows"},
    {"tok_dict", R"rows(
being   "uman"  stressed_after                  1
party   "irthday"  unstressed_after             2
colon   "emi"  unstressed_after                 3
House   "White"  unstressed_after               4
mark    "uestion unctuation"  unstressed_after  5
office  "ost"  unstressed_after                 6
point   "xclamation"  unstressed_after          7
pool    "wimming"  unstressed_after             8
quote   "ack"  unstressed_after                 9
sign    "att ound ollar"  unstressed_after      10
Win32s  "win thirty two ess"                    11
49er    "forty niner"                           12
49ers   "forty niners"                          13
76er    "seventy sixer"                         14
76ers   "seventy sixers"                        15
II      "two"                                   16
III     "three"                                 17
)rows"},
};

// The codes of the two stress lists stand for their actions whether or not a key carries them.
struct FixedCodes {
  // Both names are lookup keys, matched by exact comparison. The first must be the name of a list
  // in the catalogue, the second the name of an action in that same list's action table. An action
  // name means something only together with its list, so like_import is looked up among the
  // actions of multi_stress and rising among those of except_stress. The views own nothing, which
  // is enough here because they are set from string literals that live as long as the program.
  std::string_view list, action;
  // Codes are counted from 1, as at the end of a list row, and code n is held in record n - 1 of
  // the dictionary. One action may stand behind several codes that are not neighbours, so they are
  // listed singly and not as a range: rising has 14, then 25 and 26, then 28 to 33, because 27
  // belongs to rising_before_ly. The inner braces give the elements themselves, so {2, 14} is the
  // two codes 2 and 14 and not two copies of 14.
  std::vector<int> codes;
};

// The rows for multi_stress cover codes 1 to 14 and those for except_stress cover codes 1 to 65,
// with no gap and no code given twice. Keep it so when a code moves to another action: take it out
// of the old row as it goes into the new one, for a code left in two rows would be expected to
// have two actions at once and one of the checks would fail. The order of the rows does not matter
// to the test, as each is resolved by itself.
const FixedCodes kFixedCodes[] = {
    {"multi_stress", "like_import", {1}},
    {"multi_stress", "like_record", {2, 14}},
    {"multi_stress", "like_permit", {3}},
    {"multi_stress", "like_content", {4}},
    {"multi_stress", "like_present", {5}},
    {"multi_stress", "like_compliment", {6}},
    {"multi_stress", "like_attribute", {7}},
    {"multi_stress", "like_separate", {8}},
    {"multi_stress", "like_elaborate", {9}},
    {"multi_stress", "like_estimate", {10}},
    {"multi_stress", "like_abuse", {11}},
    {"multi_stress", "like_refuse", {12}},
    {"multi_stress", "like_diffuse", {13}},
    {"except_stress", "second", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"except_stress", "rising", {14, 25, 26, 28, 29, 30, 31, 32, 33}},
    {"except_stress", "level", {15}},
    {"except_stress", "falling", {16, 17, 18, 19, 20, 21, 22, 23, 24}},
    {"except_stress", "rising_before_ly", {27}},
    {"except_stress", "last_secondary", {34, 35, 36, 37, 56, 57, 58}},
    {"except_stress", "penult_secondary", {38, 59}},
    {"except_stress", "penult", {39, 40, 51}},
    {"except_stress", "ative", {41}},
    {"except_stress", "last_by_weight", {42, 50}},
    {"except_stress", "last_secondary_by_weight", {43}},
    {"except_stress", "penult_by_weight", {44}},
    {"except_stress", "antepenult_by_weight", {45, 47}},
    {"except_stress", "penult_and_first", {46}},
    {"except_stress", "penult_secondary_by_weight", {48}},
    {"except_stress", "antepenult", {49, 55}},
    {"except_stress", "last", {52, 53, 54, 60}},
    {"except_stress", "first_only", {61, 62, 63, 65}},
    {"except_stress", "first", {64}},
};

// Finds the descriptor by comparing the name member of the catalogue's elements in turn, and
// returns a reference to the element itself, not a copy. The result is dereferenced at once, so
// the name has to be one the catalogue holds, spelled exactly. The names can be close: functwords
// gives the phones of a word such as her, while funct_words gives its duration, 146ms, and the two
// are separate lists with codes of their own.
const ListDesc& list_named(std::string_view name) { return *std::ranges::find(catalogue(), name, &ListDesc::name); }

// The roots are one list and two dictionaries.
Dictionary dictionary_of(const ListDesc& list, const Row& row) {
  // The descriptor's record has to hold a Dictionary for this call. For a variant, std::get by
  // type throws when another alternative is held, so a list that is not compiled into a dictionary
  // would end the test with an exception and not with a lookup in the wrong place. The value read
  // here is the answer for lists other than the roots, and the starting point for the roots.
  const auto dictionary = std::get<Dictionary>(list.record);
  // The roots list names roots1 as its dictionary, and keys from the letter m onward are looked up
  // in roots2 instead. So letup, with l, stays in roots1 under code 688, while machete, with m,
  // goes to roots2, where the codes begin again at 1. The first half of the condition keeps the
  // split to the roots: many in freqwords also starts with m but stays in its own dictionary. The
  // key must not be empty, because its first character is read.
  return dictionary == Dictionary::roots1 && row.key.front() >= 'm' ? Dictionary::roots2 : dictionary;
}

// Turns a meaning into one line of text that serves both as the value compared and as what a
// failed comparison prints. An action 7 with the texts inch and inches and no duration becomes:
// action 7 "inch" "inches" 0ms. Two meanings count as equal in these tests when their lines are
// equal, so a member that is to be checked has to appear in this line, and one that is added to
// Meaning later is not compared until it is added here too.
std::string shown(const Meaning& meaning) {
  // The quotation marks keep an empty text visible and show spaces at either end. That matters for
  // the names of characters, which begin with a space, and for the backslash, whose text also ends
  // with one: without the marks a lost space would be hard to see in a failure message. The
  // numbers go through std::to_string, which writes them as decimal digits even when they are held
  // in a type as narrow as a character.
  return "action " + std::to_string(meaning.action) + " \"" + meaning.text + "\" \"" + meaning.second_text + "\" " +
         std::to_string(meaning.ms) + "ms";
}

// Takes the rows through two routes and compares the ends. The list reader turns the text above
// into keys, codes and meanings, which are what is expected, and the runtime lookup of the same
// keys gives what the dictionaries hold. The check runs in one direction only: a row given above
// must be found with its code and meaning, while a key that the dictionaries hold beyond these is
// not noticed. That is what lets a list be pruned or extended around the fixed rows.
TEST(ShippedLists, HoldTheRowsThatTheEntryActionsAreWrittenFor) {
  // The lookups below go to the running engine's dictionaries, so the restart has to come before
  // the first of them. Once is enough, as the loops only read and nothing in them calls for a
  // fresh start between lists. The other test in this file has no such call because it reads the
  // constant data layout and never looks up a key.
  restart_engine();
  // Each element pairs the name of a list with its rows as one block of text, bound by reference
  // so that the long texts are not copied. The lists do not depend on one another, and a failure
  // in one does not stop the loop, so a single run reports on the whole table. A new list can be
  // added to the table without any change here, as long as the catalogue knows its name and its
  // record is a dictionary.
  for (const auto& [name, text] : kFixedRows) {
    // The same descriptor is used twice below, once to tell the reader how the rows of this list
    // are to be understood and once to choose the dictionary that is searched. Both have to come
    // from one descriptor: the rows differ in form from list to list, with phones in brackets,
    // quoted texts or durations in milliseconds, and the same key can stand in several lists with
    // different codes, as a does in words, functwords, suffix-like prod_prefixes and others.
    const ListDesc& list = list_named(name);
    // The rows are read with the list reader itself, so what is expected is encoded by the same
    // rules as the lists. The texts are raw strings: each starts with the line break that follows
    // its opening parenthesis, and backslashes reach the reader as they are written. In char_name
    // the keys for the number sign and the backslash are therefore handed over with their
    // escaping, and it is the reader that decides what key they become.
    for (const Row& row : read_list(list, text)) {
      const std::optional<Entry> entry = find_dict(dictionary_of(list, row), row.key);
      // An absent key gives an empty optional. This has to be tested before the comparisons, since
      // they read through the optional and doing that while it is empty is undefined behaviour.
      if (!entry) {
        // This records a failure without leaving the test, so one run names the missing keys of
        // the whole table and not just the first. The message carries the list as well as the key,
        // because the key alone may be ambiguous: have is a row in words, in functwords and in
        // funct_words.
        ADD_FAILURE() << name << " lacks " << row.key;
        // With no entry there is nothing to compare, so the loop moves on to the next row of the
        // same list. The failure already recorded still makes the test fail at the end.
        continue;
      }
      // The code is checked apart from the meaning because equal meanings can hide a mix-up of
      // codes. In words, their, there and they're have the same phones but the codes 123, 126 and
      // 131, so exchanging two of them would leave the meanings equal and show only here. The
      // codes are written out in the rows and not counted from their position, which is why words
      // can go from 3 straight to 24. A mismatch does not end the row, and the meaning is still
      // compared.
      EXPECT_EQ(entry->code, row.code) << name << ": " << row.key;
      // The entry is put into the same type as the reader's meaning so that both can be rendered
      // by one function. The braces fill the members by position, so the order has to stay action,
      // text, second text, duration. Exchanging the two texts here would still compile, but would
      // then fail for rows such as Dr, with doctor first and drive second. The explicit
      // std::string conversions give held its own copies of the texts, and the braces refuse a
      // number that would have to be narrowed.
      const Meaning held{entry->action_number, std::string(entry->text), std::string(entry->second_text), entry->ms};
      // One comparison covers the action, both texts and the duration, and on failure prints the
      // two lines in full, so it can be seen at once which part differs. The action has to be
      // among them because the texts do not settle it: St and gm both have two texts, but St is a
      // before_name row and gm a unit row. For funct_words the duration is the part that matters,
      // for example 146 for her against 127 for as.
      EXPECT_EQ(shown(held), shown(row.meaning)) << name << ": " << row.key;
    }
  }
}

// Works on the codes directly, without keys and without the engine. For each row of the table it
// turns the action's name into the number that the list's descriptor gives it, then compares this
// with the number stored for the code in the data layout. The test thus passes only while the two
// tables agree: a renumbering made in the descriptor but not in the layout, or the other way
// round, fails here even if no key carries the code.
TEST(ShippedLists, GiveTheStressCodesTheirActions) {
  // The three names are bound to the members of FixedCodes in the order of their declaration, by
  // reference, so the vectors are not copied. A list appears in many rows, and its descriptor and
  // records are fetched anew for each of them, so rows need not be grouped by list.
  for (const auto& [name, action, codes] : kFixedCodes) {
    const ListDesc& list = list_named(name);
    // The name is resolved within this list's own action table, since action numbers are looked up
    // per list and a number from one list says nothing about another. The element found is
    // dereferenced at once, so the name has to be present in the table, spelled as it is there.
    // Keeping names and not numbers in the expected rows means that they need no change when an
    // action is given a new number in both the descriptor and the layout.
    const std::uint8_t number = std::ranges::find(list.actions, action, &ActionName::name)->number;
    // The value of the Dictionary enumerator is the index into the layout's dictionaries, so the
    // order of the enumerators and the order of that table have to match; moving one without the
    // other would make this read the records of a different dictionary. The enumerator is taken
    // straight from the descriptor and not through dictionary_of, which needs a row with a key to
    // choose between the halves of the roots. The span only views the records, which belong to the
    // layout.
    const std::span<const CodeRecord> records =
        kDataFileLayout.dictionaries[static_cast<std::size_t>(std::get<Dictionary>(list.record))].codes;
    // The codes of one row share the expected number, so it is resolved once before this loop. For
    // like_record the loop runs twice, for codes 2 and 14, and for the action second it runs
    // thirteen times.
    for (const int code : codes) {
      // This has to be a fatal check, because the next line indexes the span and a span does not
      // check its bounds. Equality is allowed since codes count from 1: with 65 records, code 65
      // is the last valid one and is found at index 64, while with 64 records the check fails and
      // the test function returns. The remaining rows are then not looked at in that run. The cast
      // makes both sides unsigned, so the comparison does not mix signed and unsigned values.
      ASSERT_LE(static_cast<std::size_t>(code), records.size()) << name;
      // One is subtracted because codes begin at 1 and records at 0, so code 14 of multi_stress is
      // read from index 13. Both numbers are widened to int for the sake of the failure message:
      // the expected one is an eight-bit value, which GoogleTest would print in the form of a
      // character. A mismatch is not fatal, so the other codes are still compared, and the message
      // names the list and the code, such as except_stress 27.
      EXPECT_EQ(int{records[static_cast<std::size_t>(code - 1)].action}, int{number}) << name << " " << code;
    }
  }
}

}  // namespace
}  // namespace narrex::test
