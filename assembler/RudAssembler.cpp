/*
 * Assembles a source text in three passes run in order by Assemble. CollectLines reads the source
 * and any define expansions line by line; it applies header lines and records banks, labels and
 * defines, and stores each instruction's lower-case text per bank with the line and path its
 * errors report. ReplaceLabelReferences then rewrites label references into numbers, which needs
 * every label to be known first. EncodeBanks encodes the texts into records, drawing one serial
 * per bank. Each pass turns an EAssemblyFault into an EAssemblyErr carrying the line, path and
 * quoted source text known at that point.
 */
#include "assembler/RudAssembler.h"

#include "assembler/AssemblyFault.h"
#include "assembler/Defines.h"
#include "assembler/Encode.h"
#include "assembler/Normalise.h"
#include "core/Errors.h"
#include "core/Text.h"

#include <array>
#include <unordered_map>

namespace zandrel {
namespace {

// When the first space comes after this many characters, the line cannot start with a keyword and
// no lookup is made.
constexpr size_t MaxHeaderKeywordLength = 9; // "published"

// What the first pass collects for one bank.
struct TBankText {
    int32_t DeclLine = 0;
    std::string Name;
    std::vector<std::string> Texts;  // instruction k at index k-1, lower case
    // Lines and Paths run parallel to Texts, one entry per instruction.
    std::vector<int32_t> Lines;      // the line its errors report
    std::vector<std::string> Paths;  // the recursive path its errors report
};

struct TProgramField {
    const char* Keyword;
    const char* Key;
    // A member pointer, so that one table can set Name, Author or Country. Keyword is the
    // lower-case header word, and Key is the key stored in the Published list.
    std::string TRudAssembler::*Field;
};

constexpr std::array<TProgramField, 3> ProgramFields{{
    {"name", "Name", &TRudAssembler::Name},
    {"author", "Author", &TRudAssembler::Author},
    {"country", "Country", &TRudAssembler::Country},
}};

bool IsBankDeclaration(std::string_view line)
{
    // Matches "bank" alone or followed by a space, so a word such as "banks" is not a declaration.
    return StartsWithNoCase(line, "bank") && (line.size() == 4 || line[4] == ' ');
}

// The work state of one assembly; it lives only while Assemble runs.
class TAssemblyRun {
public:
    // Defines keeps a reference to Cursor, so Cursor must be declared before Defines to be built
    // first.
    explicit TAssemblyRun(TRudAssembler& assembler)
        : Asm(assembler), Cursor{assembler.Source}, Defines(Cursor)
    {
    }

    void CollectLines();
    void ReplaceLabelReferences();
    void EncodeBanks();

private:
    void CollectLine(std::string line);
    bool ApplyHeaderLine(const std::string& line);
    void SetInfo(THeaderList& list, const std::string& keyAndValue);
    void CollectStatement(std::string line);
    void DeclareBank(const std::string& line);
    void DeclareLabel(const std::string& line);
    void AddInstruction(std::string line);
    void ReplaceLabelReference(const TAssLab& ref);
    BankRef EncodeBank(const TBankText& text);
    int32_t CurrentLine() const { return Cursor.LineIndex + 1; }

    TRudAssembler& Asm;
    TSourceCursor Cursor;
    TDefines Defines;
    std::vector<TBankText> BankTexts;
    std::vector<TAssLab> Refs;
    std::unordered_map<std::string, size_t> LabelIndex;
};

void TAssemblyRun::CollectLines()
{
    try {
        // Lines from an expansion are taken before the next source line, so a body stands where
        // its reference stood. PopFinished then returns to the outer expansion or to the source
        // once a body is used up.
        while (!Cursor.AtLastLine() || Defines.Expanding()) {
            if (Defines.Expanding())
                CollectLine(Defines.DefineNextLine());
            else {
                ++Cursor.LineIndex;
                CollectLine(Cursor.Source[static_cast<size_t>(Cursor.LineIndex)]);
            }
            Defines.PopFinished();
        }
    } catch (const EAssemblyFault& fault) {
        // Inside an expansion, SourceLineOf reports the body line, and the path lists every open
        // expansion's line followed by the main-text line.
        throw EAssemblyErr(fault.Code, Defines.SourceLineOf(CurrentLine()), Defines.RecursivePath(CurrentLine()),
                           Cursor.TextOfLine(CurrentLine()));
    }
}

void TAssemblyRun::CollectLine(std::string line)
{
    // Cleaning comes first, so header detection and reference search see single spaces and no
    // comment.
    line = NormaliseLine(line);
    if (line.empty() || ApplyHeaderLine(line))
        return;
    // The joined text of an expansion is not a header line, but may hold further references.
    while (line.find('&') != std::string::npos && !StartsWithNoCase(line, "define") &&
           !StartsWithNoCase(line, "bank"))
        line = Defines.Expand(line);
    // An expansion whose text trims to nothing adds no statement.
    if (!line.empty())
        CollectStatement(std::move(line));
}

// A header line is a keyword, any case, followed by a space.
bool TAssemblyRun::ApplyHeaderLine(const std::string& line)
{
    const size_t space = line.find(' ');
    if (space == std::string::npos || space > MaxHeaderKeywordLength)
        return false;
    const std::string keyword = LowerCase(std::string_view(line).substr(0, space));
    for (const TProgramField& field : ProgramFields) {
        // A header comment keeps its ";" after cleaning. For example, ";author Jo" gives the
        // keyword ";author", and comparing from index 1 matches "author".
        const bool commented = keyword.size() > 1 && keyword.front() == ';';
        if (keyword == field.Keyword || (commented && keyword.compare(1, std::string::npos, field.Keyword) == 0)) {
            const std::string value = line.substr(space + 1);
            // The value is set on the program field and is also copied into Published under the
            // field's Key.
            Asm.*field.Field = value;
            Asm.Published.Set(field.Key, value);
            return true;
        }
    }
    // These keywords have no ";" form and must match exactly.
    const std::array<std::pair<const char*, THeaderList*>, 3> lists{{
        {"published", &Asm.Published}, {"secret", &Asm.Secret}, {"internal", &Asm.Internal}}};
    for (const auto& [listKeyword, list] : lists) {
        if (keyword == listKeyword) {
            SetInfo(*list, line.substr(space + 1));
            return true;
        }
    }
    return false;
}

// The key is the first word after the keyword, the value the rest, trimmed.
void TAssemblyRun::SetInfo(THeaderList& list, const std::string& keyAndValue)
{
    // For example, "level 3" gives key "level" and value "3", and a key with no value stores "". A
    // key equal to name, author or country in any case also sets that field.
    const size_t space = keyAndValue.find(' ');
    const std::string key = keyAndValue.substr(0, space);
    const std::string value =
        space == std::string::npos ? std::string() : Trim(std::string_view(keyAndValue).substr(space));
    list.Set(key, value);
    for (const TProgramField& field : ProgramFields)
        if (EqualsNoCase(key, field.Keyword))
            Asm.*field.Field = value;
}

void TAssemblyRun::CollectStatement(std::string line)
{
    // A bank is declared before the line is lowered, so the bank name keeps its case.
    if (IsBankDeclaration(line)) {
        DeclareBank(line);
        return;
    }
    for (char& c : line)
        c = LowerChar1252(c);
    const bool isDefine = line.compare(0, 6, "define") == 0;
    // Defines may stand before the first bank; labels and instructions may not. line.front() is
    // safe because empty lines never reach this point.
    if (BankTexts.empty() && !isDefine)
        throw EAssemblyFault{asmerr::NoBank};
    if (line.front() == '@')
        DeclareLabel(line);
    else if (isDefine)
        Defines.Declare(line);
    else
        AddInstruction(std::move(line));
}

void TAssemblyRun::DeclareBank(const std::string& line)
{
    // A new bank is refused when the limit is reached or when the previous bank holds no
    // instructions.
    if (BankTexts.size() == static_cast<size_t>(MaxBanks))
        throw EAssemblyFault{asmerr::TooManyBanks};
    if (!BankTexts.empty() && BankTexts.back().Texts.empty())
        throw EAssemblyFault{asmerr::EmptyBank};
    TBankText& bank = BankTexts.emplace_back();
    bank.DeclLine = CurrentLine();
    // Cleaning leaves one space after "bank", so "bank Main" gives "Main". Plain "bank" gives
    // "[unnamed]".
    bank.Name = line.size() > 5 ? line.substr(5) : "[unnamed]";
}

void TAssemblyRun::DeclareLabel(const std::string& line)
{
    // The name is the rest of the lowered line after "@".
    std::string name = line.substr(1);
    if (name.find_first_of(" ,") != std::string::npos)
        throw EAssemblyFault{asmerr::BadLabel};
    if (LabelIndex.count(name))
        throw EAssemblyFault{asmerr::DuplicateLabel};
    LabelIndex.emplace(name, Asm.Labels.size());
    // Bank is 1-based (the count of banks), and Pos is the 1-based slot of the next instruction.
    // For example, after three instructions the label's Pos is 4.
    Asm.Labels.push_back({std::move(name), static_cast<int32_t>(BankTexts.size()),
                          static_cast<int32_t>(BankTexts.back().Texts.size() + 1), CurrentLine()});
}

void TAssemblyRun::AddInstruction(std::string line)
{
    TBankText& bank = BankTexts.back();
    // Any "@" marks the text for the second pass, which records the bank and the 1-based position.
    const bool refersToLabel = line.find('@') != std::string::npos;
    bank.Texts.push_back(std::move(line));
    bank.Lines.push_back(Defines.SourceLineOf(CurrentLine()));
    bank.Paths.push_back(Defines.RecursivePath(CurrentLine()));
    // The text is stored before the limit is checked, so the error reports this instruction's line
    // and path.
    if (bank.Texts.size() > static_cast<size_t>(MaxBankInstrs))
        throw EAssemblyFault{asmerr::TooManyInstructions};
    if (refersToLabel)
        Refs.push_back({"REF", static_cast<int32_t>(BankTexts.size()), static_cast<int32_t>(bank.Texts.size()),
                        CurrentLine()});
}

void TAssemblyRun::ReplaceLabelReferences()
{
    for (const TAssLab& ref : Refs) {
        try {
            ReplaceLabelReference(ref);
        } catch (const EAssemblyFault& fault) {
            // The reference reports the main-text line with an empty path.
            throw EAssemblyErr(fault.Code, ref.Line, "", Cursor.TextOfLine(ref.Line));
        }
    }
}

// Near references count from the instruction itself; references from BJump and Init
// and references into another bank name the label's position in its bank.
void TAssemblyRun::ReplaceLabelReference(const TAssLab& ref)
{
    std::string& text = BankTexts[static_cast<size_t>(ref.Bank - 1)].Texts[static_cast<size_t>(ref.Pos - 1)];
    const bool farInstr = text.compare(0, 5, "bjump") == 0 || text.compare(0, 4, "init") == 0;
    const size_t at = text.find('@');
    // "@@" asks for the label's position rather than a distance.
    const bool absolute = at + 1 < text.size() && text[at + 1] == '@';
    // Everything after the "@" or "@@" to the end of the text is taken as the label name.
    const auto label = LabelIndex.find(text.substr(at + (absolute ? 2 : 1)));
    if (label == LabelIndex.end())
        throw EAssemblyFault{asmerr::UndefinedLabel};
    const TAssLab& target = Asm.Labels[label->second];
    const bool toFar = farInstr || target.Bank != ref.Bank;
    if (toFar && (text.compare(0, 4, "jump") == 0 || text.compare(0, 5, "ajump") == 0))
        throw EAssemblyFault{asmerr::NearJumpToFar};
    // For example, with a label at Pos 2 and a reference at Pos 7 in the same bank, a near
    // reference gives -5, while "@@", BJump or Init give 2.
    const int32_t value = (toFar || absolute) ? target.Pos : target.Pos - ref.Pos;
    // The text from the "@" onwards is replaced by the number.
    text = text.substr(0, at) + std::to_string(value);
}

void TAssemblyRun::EncodeBanks()
{
    for (const TBankText& text : BankTexts)
        Asm.Banks.push_back(EncodeBank(text));
    if (Asm.Banks.empty())
        throw EAssemblyErr(asmerr::NoBanks, 1, "", "");
}

BankRef TAssemblyRun::EncodeBank(const TBankText& text)
{
    auto bank = std::make_shared<TBank>();
    bank->DeclLine = text.DeclLine;
    bank->Name = text.Name;
    // Serials are drawn bank by bank in declaration order, after the program's own serial.
    bank->Serial = Asm.Sim->NextBankSerial();
    bank->SetCount(static_cast<int32_t>(text.Texts.size()));
    for (size_t k = 0; k < text.Texts.size(); ++k) {
        try {
            bank->Instrs[k] = EncodeInstruction(text.Texts[k], Asm.Sim->OptionSet);
        } catch (const EAssemblyFault& fault) {
            throw EAssemblyErr(fault.Code, text.Lines[k], text.Paths[k], Cursor.TextOfLine(text.Lines[k]));
        }
    }
    return bank;
}

} // namespace

void TRudAssembler::Assemble(std::vector<std::string> source)
{
    // The source is kept so that later passes can quote lines in errors. Banks and Labels are
    // cleared so that each assembly starts empty.
    Source = std::move(source);
    Banks.clear();
    Labels.clear();
    TAssemblyRun run(*this);
    run.CollectLines();
    run.ReplaceLabelReferences();
    run.EncodeBanks();
}

} // namespace zandrel
