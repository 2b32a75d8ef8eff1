#pragma once
// The tagged value stream of compiled program files: one tag byte, then the value,
// little-endian. Raw byte blocks go between values without a tag.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

namespace tag {
constexpr uint8_t Int8 = 2, Int16 = 3, Int32 = 4, Extended = 5, ShortString = 6, LongString = 12;
} // namespace tag

inline const char* const StreamReadError = "Stream read error";
inline const char* const InvalidPropertyValue = "Invalid property value";

// Writes each value with the smallest tag that holds it.
class TValueWriter {
public:
    void WriteInteger(int32_t value);
    void WriteFloat(double value);
    void WriteString(std::string_view text);
    void WriteBytes(std::string_view bytes) { Out.append(bytes); }
    const std::string& Bytes() const { return Out; }

private:
    void WriteLittleEndian(uint32_t value, int byteCount);
    std::string Out;
};

// Reads values from a byte block it does not own. Throws std::runtime_error with
// "Stream read error" for anything that would read past the end, and with "Invalid
// property value" for a tag that does not fit the value expected.
class TValueReader {
public:
    explicit TValueReader(std::string_view bytes) : In(bytes) {}
    // The reader only views the bytes: a temporary would be gone before the first read.
    explicit TValueReader(std::string&&) = delete;

    int32_t ReadInteger();
    // Also accepts an integer.
    double ReadFloat();
    std::string ReadString();
    std::string_view ReadBytes(size_t count);
    size_t Remaining() const { return In.size() - Position; }

private:
    uint8_t ReadByte();
    uint32_t ReadLittleEndian(int byteCount);
    int32_t ReadIntegerPayload(uint8_t tagByte);
    std::string_view In;
    size_t Position = 0;
};

} // namespace zandrel
