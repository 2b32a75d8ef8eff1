#pragma once
// The 80-bit extended precision float of compiled files: a 64-bit mantissa with an
// explicit integer bit, then a 15-bit exponent biased by 16383 and the sign bit,
// little-endian. Every double converts to it and back without loss.
#include <array>
#include <cstdint>

namespace zandrel {

using ExtendedBytes = std::array<uint8_t, 10>;

ExtendedBytes EncodeExtended(double value);
// Values a double cannot hold round to the nearest double (or to infinity).
double DecodeExtended(const ExtendedBytes& bytes);

} // namespace zandrel
