#pragma once
// The 8-byte instruction record: four little-endian 16-bit words. Word 0 holds the
// code (bits 0..5) and one literal flag per parameter (bits 8..10); words 1..3 hold
// the parameters, each a signed literal or a variable reference.
#include <array>
#include <bit>
#include <cstdint>

namespace zandrel {

// Instruction codes; the engine and the assembler switch on these.
enum class TOp : uint8_t {
    None = 0, Error = 1, Die = 2, Trans = 3, Move = 4, Turn = 5, Jump = 6, Set = 7, Add = 8, Sub = 9,
    BJump = 10, BCopy = 11, Comp = 12, Create = 13, Scan = 14, NComp = 15, LComp = 16, GComp = 17,
    Random = 18, Min = 19, Max = 20, RTrans = 21, AJump = 22, Sleep = 23, Init = 24, Seize = 25,
    Resume = 26, Break = 27, Quit = 28, Mul = 29, Div = 30, Mod = 31, FarScan = 32,
};

constexpr int CodeCount = 64;         // what the 6-bit code field can hold
constexpr int KnownCodeCount = 33;    // codes 0..32 have a meaning
constexpr uint16_t RemoteFlag = 0x8000;
constexpr uint16_t VariableNumberMask = 0x7FFF;

// Variable numbers of parameter words that are variable references.
namespace var {
// A robot's own variables #1..#20; ##n reads or writes the own variable whose number #n holds.
constexpr uint16_t OwnCount = 20;
constexpr uint16_t FirstOwn = 1, LastOwn = OwnCount;
constexpr uint16_t Banks = 1001, Mobile = 1002, InstrSet = 1003, Active = 1004, Fields = 1005,
                   Generation = 1006, Time = 1007, MyBots = 1008, OtherBots = 1009, Pub = 1010,
                   RandNum = 1011, InstrPos = 1012, Tasks = 1013, ID = 1014, Timeout = 1015,
                   MaxLifetime = 1016, ElimTrigger = 1017, MaxVars = 1018, MaxTasks = 1019,
                   MaxGeneration = 1020, MaxMyBots = 1021, Age = 1022;
constexpr uint16_t IndirectBase = 2000;
constexpr uint16_t FirstIndirect = IndirectBase + FirstOwn, LastIndirect = IndirectBase + LastOwn;
} // namespace var

struct TInstruction {
    std::array<uint16_t, 4> Words{};

    uint8_t Code() const { return static_cast<uint8_t>(Words[0] & 0x3F); }
    TOp Operation() const { return static_cast<TOp>(Code()); }
    // k = 1..3
    bool IsLiteral(int k) const { return (Words[0] >> (7 + k)) & 1; }
    uint16_t Param(int k) const { return Words[k]; }
    int16_t LiteralValue(int k) const { return static_cast<int16_t>(Words[k]); }
    bool IsRemote(int k) const { return !IsLiteral(k) && (Words[k] & RemoteFlag); }
    uint16_t VariableNumber(int k) const { return Words[k] & VariableNumberMask; }

    void SetCode(TOp op) { Words[0] = static_cast<uint16_t>((Words[0] & ~0x3Fu) | static_cast<uint16_t>(op)); }
    void SetLiteral(int k, int16_t value)
    {
        Words[0] |= static_cast<uint16_t>(1u << (7 + k));
        Words[k] = static_cast<uint16_t>(value);
    }
    void SetVariable(int k, uint16_t number, bool remote)
    {
        Words[0] &= static_cast<uint16_t>(~(1u << (7 + k)));
        Words[k] = static_cast<uint16_t>(number | (remote ? RemoteFlag : 0));
    }

    bool operator==(const TInstruction&) const = default;
};
static_assert(sizeof(TInstruction) == 8);

// One 64-bit comparison: the engine compares on every instruction it finishes.
inline bool SameInstr(const TInstruction& a, const TInstruction& b)
{
    return std::bit_cast<uint64_t>(a.Words) == std::bit_cast<uint64_t>(b.Words);
}

} // namespace zandrel
