#pragma once
// A rule set: board size, limits, enabled language features, the timing model and
// the duration of every instruction. Kept one per ".zco" file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class TIniFile;

class TOptionSet {
public:
    TOptionSet() { SetDefaults(); }

    std::string OptSetTitle;
    std::string OptSetSubTitle;
    std::array<std::string, 10> OptSetDesc;

    int32_t Fields;
    int32_t FieldsX;
    int32_t FieldsY;
    bool FirstRobotMobile;
    int32_t ExpoCreateX100;
    bool EnableLifetime;
    int32_t MaxLifetime;
    int32_t MaxInstrDur;
    int32_t MaxCreateDur;
    int32_t MaxSleepDur;
    int32_t MaxGeneration;
    int32_t MaxTasks;
    int32_t MaxMyBots;
    bool ColorChange;
    int32_t MinID;
    int32_t MaxID;
    bool EnableElim;
    int32_t ElimTrigger;
    bool EnableTimeout;
    int32_t AutoTimeout;
    bool EnableZL3instr;
    bool EnableMultitasking;
    bool StaticTiming; // stored inverted as "FAT"
    bool NutCracker;

    int32_t durDie, durMove, durTurn, durJump, durSet, durAdd, durSub, durMul, durDiv, durMod;
    int32_t durBJump, durScan, durFarScan, durFarScanPerField, durComp, durTrans1, durTrans2;
    int32_t durBCopy1, durBCopy2, durCreate1, durCreate2, durCreate3, durCreate3a, durCreate4, durCreate5;
    int32_t durNComp, durLComp, durGComp, durRandom, durMin, durMax, durRTrans1, durRTrans2;
    int32_t durAJump, durInit, durSeize, durResume, durBreak, durQuit, durRemoteAcc;

    void SetDefaults();
    // Reads every key with its read default; a missing file gives all read defaults
    // with the title taken from the file name. Values are taken as written except
    // `Fields`, which is clamped into the board's 8..128 (see ClampedFields).
    void LoadFromFile(const std::filesystem::path& fileName);
    // The same from the file's bytes already in memory (a replay carries them).
    void LoadFromBytes(const std::filesystem::path& fileName, std::string_view bytes);
    // Writes every key in place; throws std::runtime_error("Unable to write to ...").
    void SaveToFile(const std::filesystem::path& fileName) const;
    void Assign(const TOptionSet& other) { *this = other; }

    std::string DescLine(int i) const;
    void SetDescLine(int i, std::string_view text);
    // "Title: SubTitle", as lists of option sets show it.
    std::string ListText() const;

    // The value `Fields` had in the file when LoadFromFile clamped it.
    std::optional<int32_t> ClampedFields;

    bool operator==(const TOptionSet&) const = default;

private:
    void LoadFromIni(const TIniFile& file, const std::filesystem::path& fileName);
};

// One INI key of an option set, in file order. Integer and flag keys point at their
// member; strings are the title, sub-title and description lines.
struct TOptionKey {
    enum class TKind { String, Integer, Flag, InvertedFlag };
    const char* Section;
    const char* Key;
    TKind Type;
    int32_t TOptionSet::* Integer = nullptr;
    bool TOptionSet::* Flag = nullptr;
    std::string TOptionSet::* Text = nullptr;
    int DescIndex = -1; // description line 0..9 when Text is null
};

// Every key in the order SaveToFile writes it.
std::span<const TOptionKey> OptionKeys();

// The value of a key as it is written to the file.
std::string OptionValueText(const TOptionSet& options, const TOptionKey& key);

// Values the engine cannot use as written, as readable warnings ("Fields=300 ...").
std::vector<std::string> OptionSetWarnings(const TOptionSet& options);

constexpr int32_t MinFields = 8;
constexpr int32_t MaxFields = 128;

} // namespace zandrel
