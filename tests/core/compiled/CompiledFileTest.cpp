/*
 * Tests the compiled-file reader and writer: CompiledFileBytes turns a program into bytes,
 * CreateFromCompiledBytes reads them back, and SaveCompiled and CreateFromCompiled do the same
 * through files. Every value carries a one-byte tag: 2 and 4 for integers, 5 for a float, 6 and 12
 * for strings. A file is a head of name, author and country, then the banks scrambled with a key
 * made from the name and bank count, then a zero terminator and a trailer of format name, creator,
 * compile time, language version and published header lines. Files ending after the banks are read
 * as an older format. Bad input throws std::runtime_error with "Stream read error" for missing
 * bytes or impossible counts, and "Invalid property value" for a wrong tag.
 */
#include "core/CompileTime.h"
#include "core/CompiledFile.h"
#include "core/InstructionSet.h"
#include "core/TaggedValues.h"
#include "tests/support/TestFiles.h"
#include "tests/core/compiled/TestRecords.h"

#include <ctime>
#include <stdexcept>
#include <gtest/gtest.h>

namespace zandrel {
namespace {

using test::TScratchDir;
using test::Bytes;
using test::Make;

// Builds Set with a variable in argument 1 and a literal in argument 2. WritesTheFileByteForByte
// depends on the words this produces.
TInstruction SetVarToLiteral(uint16_t variable, int16_t value)
{
    TInstruction instr = Make(TOp::Set);
    instr.SetVariable(1, variable, false);
    instr.SetLiteral(2, value);
    return instr;
}

// Sets all four words directly, bypassing Make, so any word values can be stored.
TInstruction Raw(uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3)
{
    TInstruction instr;
    instr.Words = {w0, w1, w2, w3};
    return instr;
}

class CompiledFileTest : public ::testing::Test {
protected:
    TRandom Random{7};
    TSimContext Sim{Random};

    // The program carries Name, Author and Country both as fields and as published headers. Banks
    // are named B1, B2 and so on, so ReadsBackWhatWasWritten can show that reading replaces these
    // names.
    ProgramPtr NewProgram(const std::string& name, std::vector<std::vector<TInstruction>> banks)
    {
        auto program = std::make_unique<TProgram>(Sim, 0, 0, name + ".zrb");
        program->Name = name;
        program->Author = "Ada";
        program->Country = "Nowhere";
        program->Published.Set("Name", name);
        program->Published.Set("Author", "Ada");
        program->Published.Set("Country", "Nowhere");
        for (auto& instrs : banks) {
            auto bank = std::make_shared<TBank>();
            bank->Instrs = std::move(instrs);
            bank->Name = "B" + std::to_string(program->Banks.size() + 1);
            program->Banks.push_back(bank);
        }
        return program;
    }

    // Reads as owner 2 and color 55 from x.zbi. ReadsBackWhatWasWritten checks that these land in
    // EmptyBank->Owner, Color and FileName.
    ProgramPtr Read(std::string_view bytes) { return CreateFromCompiledBytes(Sim, 2, 55, "x.zbi", bytes); }

    // Returns the message of a std::runtime_error, or "no error" when reading succeeds.
    std::string ReadError(std::string_view bytes)
    {
        try {
            Read(bytes);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    }
};

// The head of a file: name "P", author "A", country "C".
std::string Head()
{
    // Each field is tag 6, length 1 and one character, making 9 bytes in all.
    return Bytes({6, 1, 'P', 6, 1, 'A', 6, 1, 'C'});
}

TEST_F(CompiledFileTest, WritesTheFileByteForByte)
{
    auto program = NewProgram("Ab", {{SetVarToLiteral(1, 5)}});
    program->Author = "C";
    program->Country = "D";
    program->Published = THeaderList();
    program->Published.Set("Name", "Ab");
    program->Published.Set("Level", "5");
    program->Secret.Set("Plan", "hidden");
    program->Internal.Set("Note", "hidden");

    // Key: "Ab1" combined with "Qv7"; position 0 and 3 and 6 of the bank stay as they are.
    const int k1 = 'A' ^ 'Q', k2 = 'b' ^ 'v';
    // The layout is: name, author and country strings; bank count 1; instruction count 1; eight
    // instruction bytes; terminator 0; format name and creator; tag 5 with ten bytes for the time
    // 1.0; language version "3"; header count 2 and the two published lines. Author and country
    // come from the fields, the header lines only from Published, and secret and internal lines
    // are absent.
    const std::string expected =
        Bytes({6, 2, 'A', 'b', 6, 1, 'C', 6, 1, 'D', 2, 1, 2, 1}) +
        Bytes({0x07, 0x02 ^ k1, 0x01 ^ k2, 0x00, 0x05 ^ k1, 0x00 ^ k2, 0x00, 0x00 ^ k1}) + Bytes({2, 0}) +
        Bytes({6, 13}) + "archaeopteryx" + Bytes({6, 24}) + "client/workshop/win 3.00" +
        Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}) + Bytes({6, 1, '3', 2, 2}) + Bytes({6, 7}) + "Name=Ab" +
        Bytes({6, 7}) + "Level=5";
    EXPECT_EQ(CompiledFileBytes(*program, 1.0), expected);
}

TEST_F(CompiledFileTest, ReadsBackWhatWasWritten)
{
    auto program = NewProgram("Roundtrip", {{Make(TOp::Move), SetVarToLiteral(3, -7), Make(TOp::Jump, {-1})},
                                            {},
                                            {Make(TOp::Create, {2, 3, 1}), Raw(0xFFFF, 0xFFFF, 0x8000, 1)}});
    program->Published.Set("OptionSetReq", "Classic");
    // A lower-case duplicate of Author is appended and a secret line is set; neither comes back.
    program->Published.Append("author=Duplicate");
    program->Secret.Set("Plan", "hidden");
    const ProgramPtr back = Read(CompiledFileBytes(*program, 46368.59027777778));

    EXPECT_EQ(back->Name, "Roundtrip");
    EXPECT_EQ(back->Author, "Ada");
    EXPECT_EQ(back->Country, "Nowhere");
    EXPECT_EQ(back->FormatId, "archaeopteryx");
    EXPECT_EQ(back->Creator, "client/workshop/win 3.00");
    EXPECT_EQ(back->LangVersion, "3");
    EXPECT_EQ(back->CompileTime, 46368.59027777778);
    EXPECT_EQ(back->FileName, "x.zbi");
    EXPECT_EQ(back->Color, 55);
    EXPECT_EQ(back->EmptyBank->Owner, 2);
    EXPECT_TRUE(back->Source.empty());
    // Published returns as the four distinct lines, and Secret and Internal come back empty.
    EXPECT_EQ(back->Published.AllLines(),
              (std::vector<std::string>{"Name=Roundtrip", "Author=Ada", "Country=Nowhere", "OptionSetReq=Classic"}));
    EXPECT_EQ(back->Secret.Count(), 0);
    EXPECT_EQ(back->Internal.Count(), 0);
    ASSERT_EQ(back->Banks.size(), program->Banks.size());
    for (size_t b = 0; b < back->Banks.size(); ++b) {
        const TBank& bank = *back->Banks[b];
        ASSERT_EQ(bank.Count(), program->Banks[b]->Count()) << b;
        // Instructions are compared one by one through the 1-based Instr(i), including the empty
        // middle bank and the raw all-high-bits instruction.
        for (int32_t i = 1; i <= bank.Count(); ++i)
            EXPECT_TRUE(SameInstr(*bank.Instr(i), *program->Banks[b]->Instr(i))) << b << ":" << i;
        EXPECT_TRUE(bank.Secret);
        // Every bank read is secret, named after the program and owned by -1, whatever it had when
        // written.
        EXPECT_EQ(bank.Name, "Roundtrip");
        EXPECT_EQ(bank.Owner, -1);
    }
    // The program and each bank draw their own serials, with the banks' serials above the
    // program's.
    EXPECT_NE(back->Banks[0]->Serial, back->Banks[1]->Serial);
    EXPECT_GT(back->Banks[0]->Serial, back->Serial);
}

TEST_F(CompiledFileTest, ScramblingLeavesMultiplesOfTheKeyLengthAndTheProgramAlone)
{
    // "Key" + "2": key length 4. Two banks of three records each.
    std::vector<TInstruction> instrs{SetVarToLiteral(17, 300), Make(TOp::Turn, {1}), Raw(0x1234, 0x5678, 0x9ABC, 0xDEF0)};
    auto program = NewProgram("Key", {instrs, instrs});
    const std::string file = CompiledFileBytes(*program, 0);
    // The head is "Key" (5 bytes), "Ada" (5), "Nowhere" (9) and the bank count (2). Each bank's
    // bytes start 2 bytes later, after its instruction count, and span 3 × 8 = 24 bytes.
    const size_t headSize = 5 + 5 + 9 + 2;
    std::string plain;
    // The plain form writes each word as its low byte followed by its high byte.
    for (const TInstruction& instr : instrs)
        for (const uint16_t word : instr.Words)
            plain += Bytes({word & 0xFF, word >> 8});
    for (const size_t bankStart : {headSize + 2, headSize + 2 + 24 + 2}) {
        const std::string stored = file.substr(bankStart, 24);
        // The key "Key2" has length 4, so bytes 0, 4, 8 … 20 of each bank are stored unchanged
        // while the others differ.
        for (size_t j = 0; j < 24; j += 4) {
            EXPECT_EQ(stored[j], plain[j]) << bankStart << ":" << j;
        }
        EXPECT_NE(stored, plain);
    }
    // Writing leaves the program's own instructions as they were.
    EXPECT_EQ(program->Banks[0]->Instrs, instrs);
}

TEST_F(CompiledFileTest, KeyDependsOnTheNumberOfBanks)
{
    // The key is the name followed by the bank count in decimal, each character combined by XOR
    // with a fixed string that begins "Qv7".
    EXPECT_EQ(DerivedKey("Ab", 1), Bytes({'A' ^ 'Q', 'b' ^ 'v', '1' ^ '7'}));
    EXPECT_NE(DerivedKey("Twins", 2), DerivedKey("Twins", 3));
    // The last key character never takes part (positions run 1..length-1), so the
    // stored bytes change with the number of digits of the bank count.
    const std::vector<TInstruction> bank{Make(TOp::Turn, {1}), Make(TOp::Move), Make(TOp::Jump, {-2})};
    const std::string nine = CompiledFileBytes(*NewProgram("Twins", std::vector(9, bank)), 0);
    const std::string ten = CompiledFileBytes(*NewProgram("Twins", std::vector(10, bank)), 0);
    // The head is "Twins" (7 bytes), author 5, country 9 and bank count 2 (both 9 and 10 fit tag
    // 2), then the instruction count 2. With 9 banks the key "Twins9" has length 6 and its '9' is
    // unused; with 10 banks "Twins10" has length 7, so both the key bytes used and the unchanged
    // positions shift.
    const size_t firstBank = 7 + 5 + 9 + 2 + 2;
    EXPECT_NE(nine.substr(firstBank, 24), ten.substr(firstBank, 24));
    // Both files still read back their last bank intact.
    EXPECT_EQ(Read(nine)->Banks[8]->Instrs, bank);
    EXPECT_EQ(Read(ten)->Banks[9]->Instrs, bank);
}

TEST_F(CompiledFileTest, KeyPositionsAtMultiplesOf25StayUnchanged)
{
    // A name of 60 'a' plus the bank count "7" gives 61 key characters.
    const std::string name(60, 'a');
    const std::string key = DerivedKey(name, 7);
    ASSERT_EQ(key.size(), 61u);
    // Indexes 24 and 49 keep the name character unchanged, while indexes 0 and 25 both combine
    // with 'Q'.
    EXPECT_EQ(key[24], 'a');
    EXPECT_EQ(key[49], 'a');
    EXPECT_EQ(key[0], 'a' ^ 'Q');
    EXPECT_EQ(key[25], 'a' ^ 'Q');
    EXPECT_EQ(key[23], 'a' ^ '5');
}

TEST_F(CompiledFileTest, FileCutAfterTheLastBankIsOldFormat)
{
    auto program = NewProgram("Old", {{Make(TOp::Move)}, {Make(TOp::Turn, {1})}});
    const std::string file = CompiledFileBytes(*program, 5.0);
    // Keeps the head (5 + 5 + 9 + 2) and two banks, each a 2-byte count plus one 8-byte
    // instruction. The terminator and trailer are dropped.
    const std::string cut = file.substr(0, 5 + 5 + 9 + 2 + 2 * (2 + 8));
    const ProgramPtr back = Read(cut);
    // With no trailer, the reader fills in these fixed values.
    EXPECT_EQ(back->FormatId, "jurassic");
    EXPECT_EQ(back->Creator, "not available");
    EXPECT_EQ(back->CompileTime, 0);
    EXPECT_EQ(back->LangVersion, "2.22");
    ASSERT_EQ(back->Banks.size(), 2u);
    EXPECT_TRUE(SameInstr(*back->Banks[1]->Instr(1), Make(TOp::Turn, {1})));
    EXPECT_EQ(back->Published.AllLines(), (std::vector<std::string>{"Name=Old", "Author=Ada", "Country=Nowhere"}));
    // Whatever stands where the terminator belongs, if it is not an integer the file is old.
    EXPECT_EQ(Read(cut + Bytes({6, 1, 'x'}))->LangVersion, "2.22");
    EXPECT_EQ(Read(cut + Bytes({4, 1}))->LangVersion, "2.22");
}

TEST_F(CompiledFileTest, DamagedTrailerAfterTheTerminatorIsAnError)
{
    const std::string file = CompiledFileBytes(*NewProgram("T", {{Make(TOp::Move)}}), 5.0);
    // The bytes run: "T" 3, Ada 5, Nowhere 9, bank count 2, instruction count 2, one instruction
    // 8, terminator 2. Every cut from there to the end is a read error, so once a terminator is
    // present the trailer must be complete.
    const size_t terminatorEnd = 3 + 5 + 9 + 2 + 2 + 8 + 2;
    for (size_t length = terminatorEnd; length < file.size(); ++length)
        EXPECT_EQ(ReadError(file.substr(0, length)), "Stream read error") << length;
    std::string badTag = file;
    badTag[terminatorEnd] = 2; // an integer where the format name belongs
    EXPECT_EQ(ReadError(badTag), "Invalid property value");
}

TEST_F(CompiledFileTest, DamagedHeadOrBanksAreErrors)
{
    // This is one bank of one all-zero instruction: a count of tag 2 and value 1, then 8 bytes.
    const std::string bank = Bytes({2, 1}) + std::string(8, '\0');
    struct TCase {
        const char* What;
        std::string Bytes;
        const char* Message;
    };
    // Running out of bytes, a negative count, or a count the remaining bytes cannot hold gives a
    // read error. A value with the wrong tag gives an invalid property value.
    const TCase cases[] = {
        {"empty file", "", "Stream read error"},
        {"name only", Bytes({6, 1, 'P'}), "Stream read error"},
        {"integer as name", Bytes({2, 1}) + Head(), "Invalid property value"},
        {"no bank count", Head(), "Stream read error"},
        {"string as bank count", Head() + Bytes({6, 0}), "Invalid property value"},
        {"negative bank count", Head() + Bytes({2, 0xFF}) + bank, "Stream read error"},
        {"huge bank count", Head() + Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F}) + bank, "Stream read error"},
        {"more banks than bytes", Head() + Bytes({2, 3}) + bank + bank, "Stream read error"},
        {"negative instruction count", Head() + Bytes({2, 1, 2, 0xFF}), "Stream read error"},
        {"huge instruction count", Head() + Bytes({2, 1, 4, 0xFF, 0xFF, 0xFF, 0x0F}) + std::string(64, '\0'),
         "Stream read error"},
        {"bank cut short", Head() + Bytes({2, 1, 2, 2}) + std::string(15, '\0'), "Stream read error"},
        {"float as instruction count", Head() + Bytes({2, 1, 5}) + std::string(10, '\0'), "Invalid property value"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReadError(c.Bytes), c.Message) << c.What;
}

// Counts the file has the bytes for, but that no program can have: refused before
// the banks are made, so a small file cannot take the memory of millions of banks.
TEST_F(CompiledFileTest, CountsBeyondWhatAProgramHoldsAreDamage)
{
    const std::string emptyBank = Bytes({2, 0});
    // Builds the head plus count banks of all-zero instructions, writing each count with
    // TValueWriter just as the reader expects it.
    const auto banks = [&](int count, int32_t instructions) {
        TValueWriter writer;
        writer.WriteInteger(count);
        for (int b = 0; b < count; ++b) {
            writer.WriteInteger(instructions);
            writer.WriteBytes(std::string(static_cast<size_t>(instructions) * 8, '\0'));
        }
        return Head() + writer.Bytes();
    };
    // Fifty banks of 1000 instructions are accepted, while 51 banks or 1001 instructions below are
    // refused.
    EXPECT_EQ(Read(banks(50, 1000))->Banks.size(), 50u);
    const struct {
        const char* What;
        std::string Bytes;
    } damaged[] = {
        {"51 banks", banks(51, 0)},
        {"1001 instructions", banks(1, 1001)},
        {"5,000,000 empty banks", Head() + Bytes({4, 0x40, 0x4B, 0x4C, 0x00}) + [&] {
             // These are five million empty banks of two bytes each. The file holds every byte the
             // count asks for, yet the count alone still refuses it.
             std::string all;
             for (int b = 0; b < 5'000'000; ++b)
                 all += emptyBank;
             return all;
         }()},
    };
    for (const auto& c : damaged)
        EXPECT_EQ(ReadError(c.Bytes), "Stream read error") << c.What;
}

TEST_F(CompiledFileTest, HeaderLinesOfTheTrailer)
{
    // A hand-built trailer follows a head with zero banks: terminator, format name, creator, time
    // and version.
    TValueWriter trailer;
    trailer.WriteInteger(0);
    trailer.WriteString("archaeopteryx");
    trailer.WriteString("someone else");
    trailer.WriteInteger(40000); // an integer where the time belongs is taken as a number
    trailer.WriteString("3");
    // Lines without '=' or with an empty name are dropped, as are names already present ignoring
    // case: Name comes from the head, and LEVEL follows Level. The value is everything after the
    // first '=' and may be empty.
    const std::vector<std::string> lines{"Name=Other", "Level=1", "no equals sign", "=nameless", "LEVEL=2",
                                         "Motto=a=b", "Empty="};
    trailer.WriteInteger(static_cast<int32_t>(lines.size()));
    for (const std::string& line : lines)
        trailer.WriteString(line);
    const ProgramPtr back = Read(Head() + Bytes({2, 0}) + trailer.Bytes());
    EXPECT_EQ(back->Name, "P");
    EXPECT_EQ(back->Creator, "someone else");
    EXPECT_EQ(back->CompileTime, 40000.0);
    EXPECT_EQ(back->Published.AllLines(),
              (std::vector<std::string>{"Name=P", "Author=A", "Country=C", "Level=1", "Motto=a=b", "Empty="}));
    // HeaderValue looks names up ignoring case.
    EXPECT_EQ(back->HeaderValue("name"), "P");
    EXPECT_EQ(back->HeaderValue("motto"), "a=b");
}

TEST_F(CompiledFileTest, OtherFormatNamesCarryNoHeaderLines)
{
    TValueWriter trailer;
    trailer.WriteInteger(0);
    // For another format name nothing after the version is taken, so no header lines are read and
    // the trailing text is ignored.
    trailer.WriteString("pterodactyl");
    trailer.WriteString("c");
    trailer.WriteFloat(1);
    trailer.WriteString("4.00");
    // The head is three empty strings and a bank count of zero.
    const ProgramPtr back = Read(Bytes({6, 0, 6, 0, 6, 0, 2, 0}) + trailer.Bytes() + "trailing bytes");
    EXPECT_EQ(back->FormatId, "pterodactyl");
    EXPECT_EQ(back->LangVersion, "4.00");
    EXPECT_EQ(back->Published.Count(), 0); // empty name, author and country are not stored
    EXPECT_EQ(back->Name, "");
}

TEST_F(CompiledFileTest, ProgramWithoutBanksAndLongName)
{
    const std::string name(300, 'n');
    auto program = NewProgram(name, {});
    const std::string file = CompiledFileBytes(*program, 0);
    // A name over 255 characters is written with tag 12 and a four-byte little-endian length,
    // instead of tag 6 with a one-byte length.
    EXPECT_EQ(file.substr(0, 5), Bytes({12, 300 & 0xFF, 300 >> 8, 0, 0}));
    const ProgramPtr back = Read(file);
    EXPECT_EQ(back->Name, name);
    EXPECT_TRUE(back->Banks.empty());
    EXPECT_EQ(back->FormatId, "archaeopteryx");
}

TEST_F(CompiledFileTest, EmptyNameWithFewBanksLeavesBytesUnscrambled)
{
    // Key "1" has length 1: every position is a multiple of it.
    auto program = NewProgram("", {{Make(TOp::Turn, {1})}});
    // The head is an empty name (2 bytes), author 5, country 9, bank count 2 and instruction count
    // 2. The eight bytes that follow are the words unchanged.
    const std::string file = CompiledFileBytes(*program, 0);
    EXPECT_EQ(file.substr(2 + 5 + 9 + 2 + 2, 8), Bytes({5, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(SameInstr(*Read(file)->Banks[0]->Instr(1), Make(TOp::Turn, {1})));
}

TEST_F(CompiledFileTest, IdIsDrawnFromTheOptionSet)
{
    // Setting MinID equal to MaxID leaves only one possible ID.
    Sim.OptionSet.MinID = 42;
    Sim.OptionSet.MaxID = 42;
    EXPECT_EQ(Read(CompiledFileBytes(*NewProgram("Id", {}), 0))->ID, 42);
}

TEST_F(CompiledFileTest, SaveAndLoadThroughFiles)
{
    const TScratchDir dir;
    auto program = NewProgram("Saved", {{Make(TOp::Move)}});
    const std::string fileName = dir.File("saved.zbi").string();
    SaveCompiled(*program, fileName);
    const ProgramPtr back = CreateFromCompiled(Sim, 0, 0, fileName);
    EXPECT_EQ(back->Name, "Saved");
    EXPECT_EQ(back->FileName, fileName);
    // Only the saved file is in the folder, so saving leaves nothing else behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path), {}), 1);

    // The compile time is the local time of writing.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", &local);
    // Only the first ten characters, the date part, are compared with today's local date.
    EXPECT_EQ(CompileTimeText(back->CompileTime).substr(0, 10), today);
}

TEST_F(CompiledFileTest, FilesThatCannotBeOpenedOrCreated)
{
    const TScratchDir dir;
    const std::string missing = dir.File("missing.zbi").string();
    // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees the
    // exception type.
    EXPECT_THROW(
        {
            try {
                CreateFromCompiled(Sim, 0, 0, missing);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
                throw;
            }
        },
        std::runtime_error);
    const std::string unwritable = dir.File("no/such/folder/out.zbi").string();
    EXPECT_THROW(
        {
            try {
                SaveCompiled(*NewProgram("X", {}), unwritable);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot create file " + unwritable);
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(CompiledFileTest, FailedSaveLeavesNothingBehind)
{
    // A folder where the file should go: the write succeeds, the final rename cannot.
    const TScratchDir dir;
    std::filesystem::create_directories(dir.File("prog.zbi") / "inside");
    EXPECT_THROW(SaveCompiled(*NewProgram("X", {{Make(TOp::Move)}}), dir.File("prog.zbi").string()), std::runtime_error);
    // The folder still holds only prog.zbi, so nothing written along the way remains, and the
    // blocking directory is untouched.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path), {}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("prog.zbi") / "inside"));
}

// Files of the seed corpus were made without this writer; reading them checks the
// layout from the other side.
TEST_F(CompiledFileTest, ReadsTheSeedFiles)
{
    const std::string corpus = ZANDREL_COMPILED_CORPUS;
    // valid.zbi holds two banks and an OptionSetReq of Classic. It also has an instruction setting
    // $Tasks, which counts as multitasking.
    const ProgramPtr valid = CreateFromCompiled(Sim, 0, 0, corpus + "/valid.zbi");
    EXPECT_EQ(valid->Name, "Seed");
    EXPECT_EQ(valid->Author, "Seeder");
    EXPECT_EQ(valid->Country, "Here");
    EXPECT_EQ(valid->FormatId, "archaeopteryx");
    EXPECT_EQ(valid->LangVersion, "3");
    EXPECT_EQ(CompileTimeText(valid->CompileTime), "2026-12-12 14:10:00");
    EXPECT_EQ(valid->HeaderValue("OptionSetReq"), "Classic");
    ASSERT_EQ(valid->Banks.size(), 2u);
    EXPECT_EQ(InstrToText(*valid->Banks[0]->Instr(1)), "Set #1, 5");
    EXPECT_EQ(InstrToText(*valid->Banks[0]->Instr(3)), "Jump -2");
    EXPECT_EQ(InstrToText(*valid->Banks[1]->Instr(3)), "Set $Tasks, 1");
    EXPECT_TRUE(valid->UsesMultitasking());

    const ProgramPtr old = CreateFromCompiled(Sim, 0, 0, corpus + "/old-format.zbi");
    EXPECT_EQ(old->LangVersion, "2.22");
    EXPECT_EQ(old->Banks.size(), 2u);

    const ProgramPtr odd = CreateFromCompiled(Sim, 0, 0, corpus + "/unknown-codes.zbi");
    // Every word of the first instruction is 0xFFFF. Reading keeps it unchanged, and InstrToText
    // shows it as "no instruction".
    EXPECT_EQ(odd->Banks[0]->Instrs[0].Words, (std::array<uint16_t, 4>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(InstrToText(*odd->Banks[0]->Instr(1)), "no instruction");
}

TEST(CompileTime, ReadableDates)
{
    // The whole part counts days and the fraction gives the time of day: .5 shows 12:00 and 1.75
    // shows 18:00. For -1.25 the time is 06:00, so a negative value's fraction is taken by its
    // size. Zero means no time, a value just under a day boundary rounds up to the next midnight,
    // and a value too large for a date prints as a number.
    EXPECT_EQ(CompileTimeText(46368.5), "2026-12-12 12:00:00");
    EXPECT_EQ(CompileTimeText(1.75), "1899-12-31 18:00:00");
    EXPECT_EQ(CompileTimeText(-1.25), "1899-12-29 06:00:00");
    EXPECT_EQ(CompileTimeText(0), "not available");
    EXPECT_EQ(CompileTimeText(46368.99999999), "2026-12-13 00:00:00");
    EXPECT_EQ(CompileTimeText(1e300), "1e+300");
}

} // namespace
} // namespace zandrel
