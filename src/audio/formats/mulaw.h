// ITU-T G.711 mu-law: a 14-bit sample as a sign, a three-bit segment and a four-bit step, all sent inverted.
#pragma once

#include <cstdint>

namespace narrex {

std::uint8_t linear16_to_mulaw(std::int16_t sample);
std::int16_t mulaw_to_linear16(std::uint8_t code);

std::uint8_t linear8_to_mulaw(std::int8_t sample);
std::int8_t mulaw_to_linear8(std::uint8_t code);

}  // namespace narrex
