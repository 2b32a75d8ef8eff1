/*
 * Reads and writes compiled program files as a sequence of tagged values: three header strings,
 * the banks with their scrambled instruction bytes, then an optional trailer and the published
 * header lines. CompiledFileBytes and CreateFromCompiledBytes walk the same order. Both derive the
 * scrambling key from the program name and bank count, so the reader rebuilds the writer's key
 * from values it has just read. Every count read is bounded before allocation, and a file ending
 * right after the banks loads as the old format.
 */
#include "core/CompiledFile.h"

#include "core/CompileTime.h"
#include "core/FileIo.h"
#include "core/InstructionSet.h"
#include "core/TaggedValues.h"

#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace zandrel {
namespace {

constexpr std::string_view KeyConstant = "Qv7Lm2pX$rT8&nB4(kW9)zH5c";
constexpr size_t InstrBytes = sizeof(TInstruction);
// The smallest tagged value, and so the smallest bank block or header line: a tag and one byte.
constexpr size_t MinTaggedValueBytes = 2;

// Each 16-bit word becomes two bytes, low byte first: 0x1234 is written as 0x34 0x12.
std::string BankBytes(const TBank& bank)
{
    std::string bytes;
    bytes.reserve(bank.Instrs.size() * InstrBytes);
    for (const TInstruction& instr : bank.Instrs)
        for (const uint16_t word : instr.Words) {
            bytes += static_cast<char>(word & 0xFF);
            bytes += static_cast<char>(word >> 8);
        }
    return bytes;
}

void SetBankBytes(TBank& bank, std::string_view bytes)
{
    // Only whole records are kept and a trailing partial record is dropped; ReadBanks always
    // passes an exact multiple.
    bank.SetCount(static_cast<int32_t>(bytes.size() / InstrBytes));
    for (size_t i = 0; i < bank.Instrs.size(); ++i)
        for (size_t w = 0; w < 4; ++w) {
            const size_t at = i * InstrBytes + 2 * w;
            bank.Instrs[i].Words[w] =
                static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
        }
}

// A count read from the file that is negative, larger than the rest of the file can
// hold, or larger than any program may have means the file is damaged; it is
// refused before anything is allocated.
size_t CheckedCount(int32_t count, size_t bytesEach, int32_t most, const TValueReader& reader)
{
    // Dividing the remaining bytes avoids overflowing count * bytesEach; for example, 20 bytes
    // left at 8 each allow at most 2, whatever the count says.
    if (count < 0 || count > most || static_cast<size_t>(count) > reader.Remaining() / bytesEach)
        throw std::runtime_error(StreamReadError);
    return static_cast<size_t>(count);
}

void ReadBanks(TProgram& program, TValueReader& reader)
{
    const int32_t bankCount = reader.ReadInteger();
    // Each bank takes at least one tagged value, its instruction count, so the remaining bytes
    // bound the bank count.
    CheckedCount(bankCount, MinTaggedValueBytes, MaxBanks, reader);
    // This is the same key CompiledFileBytes builds, made from the name and the count just read.
    const std::string key = DerivedKey(program.Name, bankCount);
    for (int32_t b = 0; b < bankCount; ++b) {
        auto bank = std::make_shared<TBank>();
        bank->Name = program.Name;
        bank->Serial = program.Sim->NextBankSerial();
        const size_t count = CheckedCount(reader.ReadInteger(), InstrBytes, MaxBankInstrs, reader);
        std::string bytes(reader.ReadBytes(count * InstrBytes));
        // Unscrambles in place, since ScrambleBytes is its own inverse.
        ScrambleBytes(bytes, key);
        SetBankBytes(*bank, bytes);
        bank->Secret = true;
        program.Banks.push_back(std::move(bank));
    }
}

void MarkOldFormat(TProgram& program)
{
    // A CompileTime of 0 is what CompileTimeText shows as "not available".
    program.FormatId = OldCompiledFormatId;
    program.Creator = "not available";
    program.CompileTime = 0;
    program.LangVersion = OldCompiledLangVersion;
}

// Lines whose name is already there are dropped, so the name, author and country
// read first win. A line without a name (no "=", or nothing before it) carries no
// field and is dropped too.
void ReadPublishedLines(TProgram& program, TValueReader& reader)
{
    // There is no limit here but the remaining bytes, each line taking at least two.
    const size_t lineCount =
        CheckedCount(reader.ReadInteger(), MinTaggedValueBytes, std::numeric_limits<int32_t>::max(), reader);
    for (size_t i = 0; i < lineCount; ++i) {
        std::string line = reader.ReadString();
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        if (!program.Published.Has(std::string_view(line).substr(0, equals)))
            program.Published.Append(std::move(line));
    }
}

void ReadTrailer(TProgram& program, TValueReader& reader)
{
    // A failing read right after the banks means the file ends there, which marks an old-format
    // file. Reads after the terminator are not guarded, so a trailer cut short fails the whole
    // load.
    try {
        reader.ReadInteger(); // the terminator; its value means nothing
    } catch (const std::runtime_error&) {
        MarkOldFormat(program);
        return;
    }
    program.FormatId = reader.ReadString();
    program.Creator = reader.ReadString();
    program.CompileTime = reader.ReadFloat();
    program.LangVersion = reader.ReadString();
    // Other format ids carry no published lines, so reading stops here.
    if (program.FormatId == CompiledFormatId)
        ReadPublishedLines(program, reader);
}

} // namespace

std::string DerivedKey(std::string_view programName, int32_t bankCount)
{
    std::string key = std::string(programName) + std::to_string(bankCount);
    // Position i counts from 1. Character i is XORed with constant character (i mod constant
    // length), also counted from 1, and positions that are multiples of the constant length stay
    // as they are. Example: name "Ab" with 3 banks gives "Ab3", XORed with the constant's first
    // three characters.
    for (size_t i = 1; i <= key.size(); ++i)
        if (i % KeyConstant.size() != 0)
            key[i - 1] = static_cast<char>(key[i - 1] ^ KeyConstant[i % KeyConstant.size() - 1]);
    return key;
}

void ScrambleBytes(std::string& bytes, std::string_view key)
{
    if (key.empty())
        return;
    // Example with a 3-byte key: bytes 0, 3 and 6 stay, byte 1 uses key[0], byte 2 uses key[1] and
    // byte 4 uses key[0].
    for (size_t j = 0; j < bytes.size(); ++j)
        if (j % key.size() != 0)
            bytes[j] = static_cast<char>(bytes[j] ^ key[j % key.size() - 1]);
}

std::string CompiledFileBytes(const TProgram& program, double compileTime)
{
    TValueWriter writer;
    writer.WriteString(program.Name);
    writer.WriteString(program.Author);
    writer.WriteString(program.Country);
    const auto bankCount = static_cast<int32_t>(program.Banks.size());
    writer.WriteInteger(bankCount);
    const std::string key = DerivedKey(program.Name, bankCount);
    for (const BankRef& bank : program.Banks) {
        writer.WriteInteger(bank->Count());
        std::string bytes = BankBytes(*bank);
        ScrambleBytes(bytes, key);
        writer.WriteBytes(bytes);
    }
    // The terminator whose presence tells a reader that the trailer follows.
    writer.WriteInteger(0);
    writer.WriteString(CompiledFormatId);
    writer.WriteString(CompiledCreator);
    writer.WriteFloat(compileTime);
    writer.WriteString(CompiledLangVersion);
    // Every published line is written; the reader drops those naming a field it already holds.
    writer.WriteInteger(program.Published.Count());
    for (const std::string& line : program.Published.AllLines())
        writer.WriteString(line);
    return writer.Bytes();
}

void CheckAssembledCodes(const TProgram& program)
{
    for (size_t b = 0; b < program.Banks.size(); ++b) {
        const TBank& bank = *program.Banks[b];
        for (size_t i = 0; i < bank.Instrs.size(); ++i)
            if (!IsAssembledCode(bank.Instrs[i].Code()))
                throw std::runtime_error(fmt::format("{}: bank {}, position {} holds the unknown instruction code {}",
                                                     InvalidPropertyValue, b + 1, i + 1, bank.Instrs[i].Code()));
    }
}

void SaveCompiled(const TProgram& program, const std::string& fileName)
{
    // The compile time stored is the moment of saving.
    if (!WriteFileAtomically(fileName, CompiledFileBytes(program, CurrentCompileTime())))
        throw std::runtime_error("Cannot create file " + fileName);
}

ProgramPtr CreateFromCompiledBytes(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName,
                                   std::string_view bytes)
{
    auto program = std::make_unique<TProgram>(sim, ownerIndex, color, fileName);
    TValueReader reader(bytes);
    program->Name = reader.ReadString();
    program->Author = reader.ReadString();
    program->Country = reader.ReadString();
    // Set before the trailer is read, so published lines naming Name, Author or Country are
    // dropped and the header strings win.
    program->Published.Set("Name", program->Name);
    program->Published.Set("Author", program->Author);
    program->Published.Set("Country", program->Country);
    ReadBanks(*program, reader);
    // Any exception here leaves the unique_ptr to free the partial program, so the caller gets
    // none.
    ReadTrailer(*program, reader);
    program->DrawID();
    return program;
}

ProgramPtr CreateFromCompiled(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName)
{
    // ReadFileBytes refuses files over the compiled-program limit before any parsing.
    return CreateFromCompiledBytes(sim, ownerIndex, color, fileName, ReadFileBytes(fileName, TFileKind::Compiled));
}

} // namespace zandrel
