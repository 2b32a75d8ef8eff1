#pragma once
// 32-bit arithmetic with two's-complement wrap-around, as the language computes, and
// the fold of results into 16 bits.
#include <cstdint>

namespace zandrel {

constexpr int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Folds a result into -32768..32767: values from 32768 up keep their low 15 bits
// and become negative, values below -32768 keep their low 15 bits. 65536 gives
// -32768, not 0: this is not a plain 16-bit truncation.
constexpr int32_t Wrap16(int64_t v)
{
    if (v >= 32768)
        return static_cast<int32_t>((v & 32767) - 32768);
    if (v < -32768)
        return static_cast<int32_t>(v & 32767);
    return static_cast<int32_t>(v);
}

} // namespace zandrel
