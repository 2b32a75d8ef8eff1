/*
 * Converts doubles to and from the 10-byte extended layout. It moves the sign, rebiases the
 * exponent and widens the 52-bit fraction to a 64-bit mantissa with its integer bit set.
 */
#include "core/ExtendedFloat.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zandrel {
namespace {

constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;
constexpr uint16_t MaxExponent = 0x7FFF;
constexpr uint64_t IntegerBit = uint64_t{1} << 63;

ExtendedBytes Pack(bool negative, uint16_t exponent, uint64_t mantissa)
{
    ExtendedBytes bytes{};
    // The mantissa goes in bytes 0..7, low byte first; bytes 8 and 9 hold the exponent and sign.
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(mantissa >> (8 * i));
    const uint16_t top = static_cast<uint16_t>(exponent | (negative ? 0x8000u : 0u));
    bytes[8] = static_cast<uint8_t>(top);
    bytes[9] = static_cast<uint8_t>(top >> 8);
    return bytes;
}

} // namespace

ExtendedBytes EncodeExtended(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) // infinity keeps only the integer bit; NaN keeps its payload, quiet
        return Pack(negative, MaxExponent, fraction == 0 ? IntegerBit : IntegerBit | (uint64_t{1} << 62) | (fraction << 11));
    if (exponent == 0 && fraction == 0)
        return Pack(negative, 0, 0);
    if (exponent == 0) {
        // Subnormal doubles are normal numbers in the wider exponent range.
        const int shift = std::countl_zero(fraction);
        return Pack(negative, static_cast<uint16_t>(ExtendedBias - DoubleBias - shift + 12), fraction << shift);
    }
    // Example: 1.0 has exponent 1023, which becomes 16383 with mantissa IntegerBit.
    return Pack(negative, static_cast<uint16_t>(exponent - DoubleBias + ExtendedBias), IntegerBit | (fraction << 11));
}

double DecodeExtended(const ExtendedBytes& bytes)
{
    uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[static_cast<size_t>(i)];
    const uint16_t top = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
    const bool negative = (top & 0x8000) != 0;
    const int exponent = top & MaxExponent;
    // The mantissa counts in units of 2^-63 at the exponent's scale, so 1.0 (IntegerBit, exponent
    // 16383) decodes as 2^63 * 2^-63.
    double magnitude;
    if (exponent == MaxExponent)
        magnitude = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    else
        // Exponent 0 holds denormals, whose scale is that of exponent 1.
        magnitude = std::ldexp(static_cast<double>(mantissa), std::max(exponent, 1) - ExtendedBias - 63);
    return negative ? -magnitude : magnitude;
}

} // namespace zandrel
