// The built-in sound file formats. All are mono.
#pragma once

#include "audio/sound_format.h"

namespace narrex {

// RIFF WAVE with 8-bit or 16-bit PCM samples straight after a 44-byte header.
extern const FormatDesc kWaveFormat;

// The files of Kay's CSL speech workstation: 16-bit samples in a container of tagged chunks.
extern const FormatDesc kCslFormat;
// The workstation knows only certain rates.
bool csl_rate_valid(int rate);
// The next usual rate above `rate`, or the highest.
int csl_nearest_rate(int rate);

// Little-endian floats: the rate, the peak level, and samples to the end of the file.
extern const FormatDesc kFloatFormat;

// The ".snd" file, under the two names that it goes by, with linear or mu-law samples.
extern const FormatDesc kSunPcmFormat;
extern const FormatDesc kSunMulawFormat;
extern const FormatDesc kNextPcmFormat;
extern const FormatDesc kNextMulawFormat;

}  // namespace narrex
