/*
 * Describes each option of a rule set as one INI key in a fixed table, and drives loading, saving
 * and checking from that table. MakeOptionKeys builds the table once and OptionKeys hands it out
 * in file order. Each entry names its section and key and points at the TOptionSet member it
 * fills. LoadFromIni walks the table, reading each key with a read default taken mostly from a
 * default-constructed set, and then clamps Fields. SaveToFile writes each key's text from
 * OptionValueText in the same order, and OptionSetWarnings reports values the engine can't use,
 * including any clamping LoadFromIni recorded.
 */
#include "core/OptionSet.h"

#include "core/IniFile.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel {
namespace {

using K = TOptionKey::TKind;
using O = TOptionSet;

// Section names of the file; key entries store these pointers, so they must stay string literals
// that live for the whole program.
constexpr const char* Template = "Template";
constexpr const char* Zandrel = "Zandrel";
constexpr const char* Timing = "Timing";

// Builds an integer entry with only the Integer member pointer set, so readers must select the
// member by Type.
TOptionKey IntKey(const char* section, const char* key, int32_t O::* member)
{
    return {section, key, K::Integer, member, nullptr, nullptr, -1};
}

// Every flag entry goes to the Zandrel section; the kind InvertedFlag marks a flag stored with the
// opposite meaning.
TOptionKey FlagKey(const char* key, bool O::* member, K kind = K::Flag)
{
    return {Zandrel, key, kind, nullptr, member, nullptr, -1};
}

// The order here is the file order for both loading and saving, and loading depends on it: Fields
// must come before FieldsX and FieldsY.
std::vector<TOptionKey> MakeOptionKeys()
{
    std::vector<TOptionKey> keys = {
        {Template, "OptSetTitle", K::String, nullptr, nullptr, &O::OptSetTitle, -1},
        {Template, "OptSetSubTitle", K::String, nullptr, nullptr, &O::OptSetSubTitle, -1},
    };
    // Description keys have no member pointer; DescIndex 0..9 picks the OptSetDesc slot instead.
    static const char* const descKeys[10] = {"OptSetDesc0", "OptSetDesc1", "OptSetDesc2", "OptSetDesc3",
                                             "OptSetDesc4", "OptSetDesc5", "OptSetDesc6", "OptSetDesc7",
                                             "OptSetDesc8", "OptSetDesc9"};
    for (int i = 0; i < 10; ++i)
        keys.push_back({Template, descKeys[i], K::String, nullptr, nullptr, nullptr, i});
    keys.insert(keys.end(), {
        IntKey(Zandrel, "Fields", &O::Fields),
        IntKey(Zandrel, "FieldsX", &O::FieldsX),
        IntKey(Zandrel, "FieldsY", &O::FieldsY),
        FlagKey("FirstRobotMobile", &O::FirstRobotMobile),
        IntKey(Zandrel, "ExpoCreateX100", &O::ExpoCreateX100),
        FlagKey("EnableLifetime", &O::EnableLifetime),
        IntKey(Zandrel, "MaxLifetime", &O::MaxLifetime),
        IntKey(Zandrel, "MaxInstrDur", &O::MaxInstrDur),
        IntKey(Zandrel, "MaxCreateDur", &O::MaxCreateDur),
        IntKey(Zandrel, "MaxSleepDur", &O::MaxSleepDur),
        IntKey(Zandrel, "MaxGeneration", &O::MaxGeneration),
        IntKey(Zandrel, "MaxTasks", &O::MaxTasks),
        IntKey(Zandrel, "MaxMyBots", &O::MaxMyBots),
        FlagKey("ColorChange", &O::ColorChange),
        IntKey(Zandrel, "MinID", &O::MinID),
        IntKey(Zandrel, "MaxID", &O::MaxID),
        FlagKey("EnableZL3instr", &O::EnableZL3instr),
        FlagKey("EnableMultitasking", &O::EnableMultitasking),
        FlagKey("FAT", &O::StaticTiming, K::InvertedFlag),
        FlagKey("NutCracker", &O::NutCracker),
        FlagKey("EnableElim", &O::EnableElim),
        IntKey(Zandrel, "ElimTrigger", &O::ElimTrigger),
        FlagKey("EnableTimeout", &O::EnableTimeout),
        IntKey(Zandrel, "AutoTimeout", &O::AutoTimeout),
    });
// Stringizes the member name, so each timing key is spelled exactly like its member, e.g. durMove
// in section Timing.
#define ZANDREL_DURATION(name) IntKey(Timing, #name, &O::name)
    keys.insert(keys.end(), {
        ZANDREL_DURATION(durDie), ZANDREL_DURATION(durMove), ZANDREL_DURATION(durTurn),
        ZANDREL_DURATION(durJump), ZANDREL_DURATION(durSet), ZANDREL_DURATION(durAdd),
        ZANDREL_DURATION(durSub), ZANDREL_DURATION(durMul), ZANDREL_DURATION(durDiv),
        ZANDREL_DURATION(durMod), ZANDREL_DURATION(durBJump), ZANDREL_DURATION(durScan),
        ZANDREL_DURATION(durFarScan), ZANDREL_DURATION(durFarScanPerField), ZANDREL_DURATION(durComp),
        ZANDREL_DURATION(durTrans1), ZANDREL_DURATION(durTrans2), ZANDREL_DURATION(durBCopy1),
        ZANDREL_DURATION(durBCopy2), ZANDREL_DURATION(durCreate1), ZANDREL_DURATION(durCreate2),
        ZANDREL_DURATION(durCreate3), ZANDREL_DURATION(durCreate3a), ZANDREL_DURATION(durCreate4),
        ZANDREL_DURATION(durCreate5), ZANDREL_DURATION(durNComp), ZANDREL_DURATION(durLComp),
        ZANDREL_DURATION(durGComp), ZANDREL_DURATION(durRandom), ZANDREL_DURATION(durMin),
        ZANDREL_DURATION(durMax), ZANDREL_DURATION(durRTrans1), ZANDREL_DURATION(durRTrans2),
        ZANDREL_DURATION(durAJump), ZANDREL_DURATION(durInit), ZANDREL_DURATION(durSeize),
        ZANDREL_DURATION(durResume), ZANDREL_DURATION(durBreak), ZANDREL_DURATION(durQuit),
        ZANDREL_DURATION(durRemoteAcc),
    });
#undef ZANDREL_DURATION
    return keys;
}

// Picks the integer keys whose negative values OptionSetWarnings reports: every Timing key, every
// key starting with Max, plus AutoTimeout and ExpoCreateX100. So MaxTasks counts, while Fields,
// MinID and ElimTrigger do not.
bool IsDurationOrLimit(const TOptionKey& key)
{
    const std::string_view name = key.Key;
    return key.Type == K::Integer && (std::string_view(key.Section) == Timing || name.starts_with("Max") ||
                                      name == "AutoTimeout" || name == "ExpoCreateX100");
}

} // namespace

std::span<const TOptionKey> OptionKeys()
{
    // Built on the first call only; the returned span views this static vector, which lives until
    // the program ends.
    static const std::vector<TOptionKey> keys = MakeOptionKeys();
    return keys;
}

// Values of a fresh set. They differ from LoadFromIni's read defaults for missing keys in the
// title, the sub-title and StaticTiming.
void TOptionSet::SetDefaults()
{
    OptSetTitle = "Enter title here";
    OptSetSubTitle = "Enter subtitle here";
    OptSetDesc.fill("");
    Fields = FieldsX = FieldsY = 16;
    FirstRobotMobile = false;
    ExpoCreateX100 = 0;
    EnableLifetime = false;
    MaxLifetime = 32000000;
    MaxInstrDur = 2000;
    MaxCreateDur = 1500;
    MaxSleepDur = 2000;
    MaxGeneration = 32000;
    MaxTasks = 2;
    MaxMyBots = 32000;
    ColorChange = false;
    MinID = 5000;
    MaxID = 25000;
    EnableElim = true;
    ElimTrigger = 50;
    EnableTimeout = false;
    AutoTimeout = 80000;
    EnableZL3instr = true;
    EnableMultitasking = true;
    StaticTiming = true;
    NutCracker = true;
    durDie = 1; durMove = 18; durTurn = 5; durJump = 2; durSet = 5; durAdd = 6; durSub = 6;
    durMul = 6; durDiv = 6; durMod = 6; durBJump = 5; durScan = 6; durFarScan = 6;
    durFarScanPerField = 2; durComp = 3; durTrans1 = 5; durTrans2 = 3; durBCopy1 = 5; durBCopy2 = 2;
    durCreate1 = 50; durCreate2 = 20; durCreate3 = 2; durCreate3a = 0; durCreate4 = 40; durCreate5 = 80;
    durNComp = 3; durLComp = 3; durGComp = 3; durRandom = 6; durMin = 3; durMax = 3;
    durRTrans1 = 5; durRTrans2 = 3; durAJump = 2; durInit = 5; durSeize = 3; durResume = 3;
    durBreak = 3; durQuit = 3; durRemoteAcc = 8;
    // A fresh set records no clamping, so OptionSetWarnings reports none for it.
    ClampedFields.reset();
}

void TOptionSet::LoadFromFile(const std::filesystem::path& fileName)
{
    LoadFromIni(TIniFile(fileName), fileName);
}

void TOptionSet::LoadFromBytes(const std::filesystem::path& fileName, std::string_view bytes)
{
    LoadFromIni(TIniFile(fileName, bytes), fileName);
}

void TOptionSet::LoadFromIni(const TIniFile& file, const std::filesystem::path& fileName)
{
    // A default-constructed set supplies the read default of each integer and flag key absent from
    // the file.
    const TOptionSet defaults;
    for (const TOptionKey& key : OptionKeys()) {
        switch (key.Type) {
        case K::String:
            // Title and sub-title are told apart by their member pointer. A missing title falls
            // back to the file name without its extension, e.g. rules for rules.zco.
            if (key.Text == &O::OptSetTitle)
                OptSetTitle = file.ReadString(key.Section, key.Key, fileName.stem().string());
            else if (key.Text == &O::OptSetSubTitle)
                OptSetSubTitle = file.ReadString(key.Section, key.Key, "user-defined");
            else
                OptSetDesc[key.DescIndex] = file.ReadString(key.Section, key.Key, "");
            break;
        case K::Integer: {
            // FieldsX and FieldsY default to the Fields value read before them.
            const std::string_view name = key.Key;
            // Fields is not clamped yet at this point, so a file with Fields=300 and no FieldsX
            // gives FieldsX=300, while Fields ends as 128.
            const int32_t fallback = (name == "FieldsX" || name == "FieldsY") ? Fields : defaults.*key.Integer;
            this->*key.Integer = file.ReadInteger(key.Section, key.Key, fallback);
            break;
        }
        case K::Flag:
            this->*key.Flag = file.ReadBool(key.Section, key.Key, defaults.*key.Flag);
            break;
        case K::InvertedFlag: // a file without "FAT" runs the simple timing model
            // A missing FAT reads as true and so leaves StaticTiming false; FAT=0 sets it true.
            this->*key.Flag = !file.ReadBool(key.Section, key.Key, true);
            break;
        }
    }
    // The board holds at most 128 x 128 fields; a value outside 8..128 would make the
    // engine index outside it, so it is clamped, and the clamping stays visible.
    ClampedFields.reset();
    // The value as read is kept only when it lies outside MinFields..MaxFields. For example,
    // Fields=4 is stored in ClampedFields and becomes 8, while Fields=16 leaves ClampedFields
    // empty.
    if (Fields < MinFields || Fields > MaxFields) {
        ClampedFields = Fields;
        Fields = std::clamp(Fields, MinFields, MaxFields);
    }
}

std::string OptionValueText(const TOptionSet& options, const TOptionKey& key)
{
    switch (key.Type) {
    case K::String:
        // A non-null Text means title or sub-title; a null Text selects the description line by
        // DescIndex.
        return key.Text ? options.*key.Text : options.OptSetDesc[key.DescIndex];
    case K::Integer:
        return std::to_string(options.*key.Integer);
    case K::Flag:
        return options.*key.Flag ? "1" : "0";
    case K::InvertedFlag:
        // Written inverted, so StaticTiming true saves FAT=0, matching how LoadFromIni reads it
        // back.
        return options.*key.Flag ? "0" : "1";
    }
    // Reached only for a Type value outside the four kinds.
    return {};
}

void TOptionSet::SaveToFile(const std::filesystem::path& fileName) const
{
    TIniFile file(fileName);
    // Every key is written in the order of OptionKeys, including empty description lines.
    for (const TOptionKey& key : OptionKeys())
        file.WriteString(key.Section, key.Key, OptionValueText(*this, key));
    file.Save();
}

std::string TOptionSet::DescLine(int i) const
{
    // Indexes outside 0..9 give an empty line instead of touching the array.
    return (i >= 0 && i < 10) ? OptSetDesc[i] : std::string();
}

void TOptionSet::SetDescLine(int i, std::string_view text)
{
    // Indexes outside 0..9 are ignored without error.
    if (i >= 0 && i < 10)
        OptSetDesc[i] = std::string(text);
}

std::string TOptionSet::ListText() const
{
    return OptSetTitle + ": " + OptSetSubTitle;
}

std::vector<std::string> OptionSetWarnings(const TOptionSet& options)
{
    std::vector<std::string> warnings;
    // Set only by LoadFromIni when it clamped Fields; the message shows both the value read and
    // the value used.
    if (options.ClampedFields)
        warnings.push_back(fmt::format("Fields={} is outside {}..{}; the board uses {} fields per side",
                                       *options.ClampedFields, MinFields, MaxFields, options.Fields));
    if (options.MinID > options.MaxID)
        warnings.push_back(fmt::format("MinID={} is greater than MaxID={}", options.MinID, options.MaxID));
    // A negative duration or limit is reported once per key, under its name in the file.
    for (const TOptionKey& key : OptionKeys())
        if (IsDurationOrLimit(key) && options.*key.Integer < 0)
            warnings.push_back(fmt::format("{}={} is negative", key.Key, options.*key.Integer));
    return warnings;
}

} // namespace zandrel
