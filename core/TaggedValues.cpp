/*
 * Encodes and decodes the tagged values. The writer appends a tag and a little-endian payload to a
 * growing string. The reader walks a viewed byte block with a position that only ReadBytes
 * advances. Every read goes through ReadBytes, so a short stream fails with one error before any
 * partial value is returned.
 */
#include "core/TaggedValues.h"

#include "core/ExtendedFloat.h"

#include <stdexcept>

namespace zandrel {

void TValueWriter::WriteLittleEndian(uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        Out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void TValueWriter::WriteInteger(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    // The smallest width wins: 100 takes 2 bytes with Int8, 200 takes 3 bytes with Int16, and
    // 70000 takes 5 bytes with Int32.
    if (value >= -128 && value <= 127) {
        Out += static_cast<char>(tag::Int8);
        WriteLittleEndian(bits, 1);
    } else if (value >= -32768 && value <= 32767) {
        Out += static_cast<char>(tag::Int16);
        WriteLittleEndian(bits, 2);
    } else {
        Out += static_cast<char>(tag::Int32);
        WriteLittleEndian(bits, 4);
    }
}

void TValueWriter::WriteFloat(double value)
{
    Out += static_cast<char>(tag::Extended);
    for (const uint8_t byte : EncodeExtended(value))
        Out += static_cast<char>(byte);
}

void TValueWriter::WriteString(std::string_view text)
{
    // Text of up to 255 bytes uses a 1-byte length; longer text uses a 4-byte length.
    if (text.size() <= 255) {
        Out += static_cast<char>(tag::ShortString);
        WriteLittleEndian(static_cast<uint32_t>(text.size()), 1);
    } else {
        Out += static_cast<char>(tag::LongString);
        WriteLittleEndian(static_cast<uint32_t>(text.size()), 4);
    }
    Out.append(text);
}

std::string_view TValueReader::ReadBytes(size_t count)
{
    // Checked before the bytes are taken, so a failed read leaves Position unchanged.
    if (count > Remaining())
        throw std::runtime_error(StreamReadError);
    const std::string_view bytes = In.substr(Position, count);
    Position += count;
    return bytes;
}

uint8_t TValueReader::ReadByte()
{
    return static_cast<uint8_t>(ReadBytes(1)[0]);
}

uint32_t TValueReader::ReadLittleEndian(int byteCount)
{
    const std::string_view bytes = ReadBytes(static_cast<size_t>(byteCount));
    uint32_t value = 0;
    // Builds the value from the last byte down: bytes 0x34 0x12 give 0x1234.
    for (int i = byteCount - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    return value;
}

int32_t TValueReader::ReadIntegerPayload(uint8_t tagByte)
{
    switch (tagByte) {
    case tag::Int8:
        // The narrow signed cast sign-extends, so an Int8 payload of 0xFF reads as -1.
        return static_cast<int8_t>(ReadLittleEndian(1));
    case tag::Int16:
        return static_cast<int16_t>(ReadLittleEndian(2));
    case tag::Int32:
        return static_cast<int32_t>(ReadLittleEndian(4));
    default:
        throw std::runtime_error(InvalidPropertyValue);
    }
}

int32_t TValueReader::ReadInteger()
{
    return ReadIntegerPayload(ReadByte());
}

double TValueReader::ReadFloat()
{
    const uint8_t tagByte = ReadByte();
    // Integer tags are read as integers and widened to double.
    if (tagByte != tag::Extended)
        return ReadIntegerPayload(tagByte);
    ExtendedBytes bytes{};
    const std::string_view payload = ReadBytes(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(payload[i]);
    return DecodeExtended(bytes);
}

std::string TValueReader::ReadString()
{
    const uint8_t tagByte = ReadByte();
    if (tagByte == tag::ShortString)
        return std::string(ReadBytes(ReadByte()));
    if (tagByte == tag::LongString)
        return std::string(ReadBytes(ReadLittleEndian(4)));
    throw std::runtime_error(InvalidPropertyValue);
}

} // namespace zandrel
