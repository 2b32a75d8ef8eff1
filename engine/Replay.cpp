/*
 * Turns a TReplay into a self-checking byte string and back. ReplayBytes writes the magic, a
 * version, a placeholder length, the game setup (plus the version 2 part when the setup has a
 * workbench start) and cycle/signature checkpoint pairs. It then patches in the length and appends
 * an FNV-1a checksum of everything before it. ReadReplayBytes lets CheckHeader validate magic,
 * version, length and checksum, then reads the body with a TReplayReader in the writer's field
 * order, refuses trailing bytes and requires the checkpoints to sit exactly at CheckpointCycles of
 * the last one. Every failure is a runtime_error that names the file.
 */
#include "engine/Replay.h"

#include "core/FileIo.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel {
namespace {

// Sixteen bytes that no text or program file starts with; the control characters catch
// transfers that change line ends.
constexpr std::string_view Magic{"ZandrelReplay\r\n\x1A", 16};
// 4 bytes of version and 8 of length, so the body starts at byte 28 (16 + 4 + 8).
constexpr size_t HeaderSize = Magic.size() + 4 + 8; // magic, version, length of the whole file
// The checksum is the file's last 8 bytes and covers every byte before it, header included.
constexpr size_t ChecksumSize = 8;

// FNV-1a: every single changed byte changes it.
uint64_t Checksum(std::string_view bytes)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        // Casting to uint8_t first keeps chars above 0x7F from sign-extending into the high bits
        // of the hash.
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Numbers little-endian, strings as a 32-bit length and the bytes.
class TReplayWriter {
public:
    template <class T>
    void Number(T value)
    {
        // Widening to uint64_t and emitting only sizeof(T) low bytes writes signed values in two's
        // complement: an int32_t of -1 becomes FF FF FF FF.
        auto bits = static_cast<uint64_t>(value);
        for (size_t k = 0; k < sizeof(T); ++k, bits >>= 8)
            Bytes.push_back(static_cast<char>(bits & 0xFF));
    }
    void Text(std::string_view text)
    {
        // The length prefix is four bytes, so an empty string still takes exactly 4 bytes.
        Number(static_cast<uint32_t>(text.size()));
        Bytes += text;
    }
    void File(const TGameFile& file)
    {
        // A file therefore takes at least 8 bytes (two empty prefixes), the entry size the reader
        // checks the program count against.
        Text(file.Name);
        Text(file.Bytes);
    }

    std::string Bytes;
};

// Consumes fields from the front of Rest, a view into the caller's bytes; both those bytes and the
// referenced FileName must outlive the reader.
class TReplayReader {
public:
    TReplayReader(std::string_view bytes, const std::string& fileName) : Rest(bytes), FileName(fileName) {}

    [[noreturn]] void Damaged(const std::string& what) const
    {
        throw std::runtime_error(FileName + " is damaged: " + what);
    }

    template <class T>
    T Number(const char* what)
    {
        Need(sizeof(T), what);
        uint64_t bits = 0;
        for (size_t k = 0; k < sizeof(T); ++k)
            bits |= uint64_t{static_cast<uint8_t>(Rest[k])} << (8 * k);
        Rest.remove_prefix(sizeof(T));
        return static_cast<T>(bits);
    }
    bool Flag(const char* what)
    {
        const auto value = Number<uint8_t>(what);
        // Only 0 and 1 are accepted, so a stray byte is reported instead of being read as true.
        if (value > 1)
            Damaged(fmt::format("{} is {}, not 0 or 1", what, value));
        return value == 1;
    }
    std::string Text(const std::string& what)
    {
        const auto size = Number<uint32_t>(what.c_str());
        // The declared length is checked against what is left before anything is copied.
        Need(size, what.c_str());
        std::string text(Rest.substr(0, size));
        Rest.remove_prefix(size);
        return text;
    }
    TGameFile File(const std::string& what)
    {
        TGameFile file;
        file.Name = Text("the name of " + what);
        // Names must be non-empty; contents may be empty.
        if (file.Name.empty())
            Damaged(what + " has no name");
        file.Bytes = Text("the contents of " + what);
        return file;
    }
    // A count of entries of at least `entrySize` bytes each, which the rest must hold.
    uint32_t Count(size_t entrySize, const char* what)
    {
        const auto count = Number<uint32_t>(what);
        // Dividing instead of multiplying cannot overflow: with 100 bytes left and 16-byte entries
        // at most 6 are allowed, so a corrupt count of four billion is refused before any vector
        // grows.
        if (count > Rest.size() / entrySize)
            Damaged(fmt::format("{} is {}, more than its contents hold", what, count));
        return count;
    }
    // ReadReplayBytes uses this to refuse bytes after the checkpoints.
    size_t Left() const { return Rest.size(); }

private:
    void Need(size_t size, const char* what) const
    {
        if (Rest.size() < size)
            Damaged(fmt::format("{} runs past the end", what));
    }

    std::string_view Rest;
    const std::string& FileName;
};

// Writes the version 1 fields in exactly the order ReadGame reads them.
void WriteGame(TReplayWriter& out, const TGameSetup& game)
{
    out.Number(game.Seed);
    out.Number(static_cast<uint8_t>(game.Limits.ExactCycles ? 1 : 0));
    // The bound is a single value, the exact count when set and otherwise MaxCycles; ReadGame
    // rebuilds an exact bound as {bound, bound}.
    out.Number(game.Limits.ExactCycles.value_or(game.Limits.MaxCycles));
    out.Number(static_cast<uint8_t>(game.OptionSet ? 1 : 0));
    if (game.OptionSet)
        out.File(*game.OptionSet);
    out.Number(static_cast<uint32_t>(game.Programs.size()));
    for (const TGameFile& program : game.Programs)
        out.File(program);
    out.Number(static_cast<uint8_t>(game.Positions ? 1 : 0));
    // No count is written: the reader takes one triple per program, so Positions must hold exactly
    // as many entries as Programs.
    if (game.Positions)
        for (const TStartPosition& position : *game.Positions)
            for (const int32_t value : {position.X, position.Y, position.Direction})
                out.Number(value);
}

// Version 2, a game recorded in the workbench: how it came to its cycle 0, and where its
// generator was set.
void WriteWorkbenchPart(TReplayWriter& out, const TGameSetup& game)
{
    // Also unprefixed: ReadWorkbenchPart reads game.Programs.size() entries, so Loads must match
    // Programs in length.
    for (const TProgramLoad& load : game.Workbench->Loads) {
        out.Number(load.Seed);
        out.Number(load.BankSerial);
    }
    out.Number(static_cast<uint8_t>(game.Workbench->ResetSeed ? 1 : 0));
    // An absent reset seed is written as flag 0 with value 0, the only pairing the reader accepts
    // for a clear flag.
    out.Number(game.Workbench->ResetSeed.value_or(0));
    out.Number(game.Workbench->BankSerial);
    out.Number(game.Workbench->Steps);
    // DrawStates are written only here, so a version 1 file carries none.
    out.Number(static_cast<uint32_t>(game.DrawStates.size()));
    for (const TDrawState& state : game.DrawStates) {
        out.Number(state.Cycle);
        out.Number(state.Seed);
    }
}

// Counters the game goes on counting from: far enough from overflowing.
constexpr int32_t MaxBankSerial = 1 << 30;
constexpr int64_t MaxSteps = int64_t{1} << 62;

int32_t ReadBankSerial(TReplayReader& in, const char* what)
{
    const auto serial = in.Number<int32_t>(what);
    // Accepts -1 through MaxBankSerial.
    if (serial < -1 || serial > MaxBankSerial)
        in.Damaged(fmt::format("{} is {}", what, serial));
    return serial;
}

void ReadWorkbenchPart(TReplayReader& in, TGameSetup& game)
{
    // Emplacing marks the game as a workbench game, so writing it back chooses version 2 again.
    TWorkbenchStart& start = game.Workbench.emplace();
    for (size_t p = 0; p < game.Programs.size(); ++p) {
        TProgramLoad load;
        load.Seed = in.Number<uint32_t>("a program's load state");
        load.BankSerial = ReadBankSerial(in, "a program's bank serial");
        start.Loads.push_back(load);
    }
    const bool reset = in.Flag("the reset mark");
    const auto resetSeed = in.Number<uint32_t>("the reset seed");
    if (reset)
        start.ResetSeed = resetSeed;
    else if (resetSeed != 0)
        in.Damaged("it has a reset seed but no reset");
    start.BankSerial = ReadBankSerial(in, "the bank serial");
    start.Steps = in.Number<int64_t>("the step count");
    if (start.Steps < 0 || start.Steps > MaxSteps)
        in.Damaged(fmt::format("the step count is {}", start.Steps));
    // For workbench games ResetForStart resets only with a reset seed, so positions without one
    // are refused.
    if (game.Positions && !reset)
        in.Damaged("its start positions have no reset to follow");
    // 12 bytes per setting: an int64 cycle and a uint32 seed.
    const uint32_t count = in.Count(12, "the generator setting count");
    for (uint32_t k = 0; k < count; ++k) {
        TDrawState state;
        state.Cycle = in.Number<int64_t>("a generator setting");
        state.Seed = in.Number<uint32_t>("a generator setting");
        // Cycles must be non-negative and strictly increasing, which SetGeneratorAt's binary
        // search relies on; 0, 5, 5 is refused at setting 3.
        if (state.Cycle < 0 || (k > 0 && state.Cycle <= game.DrawStates.back().Cycle))
            in.Damaged(fmt::format("generator setting {} is at cycle {}, not after the one before", k + 1,
                                   state.Cycle));
        game.DrawStates.push_back(state);
    }
}

TGameSetup ReadGame(TReplayReader& in, uint32_t version)
{
    TGameSetup game;
    game.Seed = in.Number<uint32_t>("the seed");
    const bool exact = in.Flag("the kind of cycle bound");
    const auto bound = in.Number<int64_t>("the cycle bound");
    if (bound < 0)
        in.Damaged(fmt::format("the cycle bound is {}", bound));
    game.Limits = exact ? TRunLimits{bound, bound} : TRunLimits{std::nullopt, bound};
    if (in.Flag("the option set mark"))
        game.OptionSet = in.File("the option set file");
    // 8 is the smallest a program file takes: two empty length-prefixed texts.
    const uint32_t programs = in.Count(8, "the program count");
    for (uint32_t p = 0; p < programs; ++p)
        game.Programs.push_back(in.File(fmt::format("program file {}", p + 1)));
    if (in.Flag("the start position mark")) {
        game.Positions.emplace();
        for (const TGameFile& program : game.Programs) {
            // Each position takes its program's name, one triple per program in load order.
            TStartPosition position{program.Name};
            position.X = in.Number<int32_t>("a start position");
            position.Y = in.Number<int32_t>("a start position");
            position.Direction = in.Number<int32_t>("a start position");
            game.Positions->push_back(std::move(position));
        }
    }
    // Version 1 files leave Workbench and DrawStates empty.
    if (version >= 2)
        ReadWorkbenchPart(in, game);
    return game;
}

// Checkpoints at the cycles a game of their last cycle has, within the cycle bound.
void CheckCheckpoints(const TReplayReader& in, const TReplay& replay)
{
    // Later code takes back() of this list, so an empty one is refused first.
    if (replay.Checkpoints.empty())
        in.Damaged("it has no checkpoints");
    const int64_t last = replay.Checkpoints.back().Cycle;
    const TRunLimits& limits = replay.Game.Limits;
    // An exact bound must equal the last cycle; otherwise any cycle from 0 to MaxCycles is
    // accepted, since a game can end early.
    if (last < 0 || (limits.ExactCycles ? last != *limits.ExactCycles : last > limits.MaxCycles))
        in.Damaged(fmt::format("its last checkpoint (cycle {}) lies outside its cycle bound", last));
    // DrawStates are already checked to be ascending, so the last one is the only one that can lie
    // beyond the end.
    if (!replay.Game.DrawStates.empty() && replay.Game.DrawStates.back().Cycle > last)
        in.Damaged(fmt::format("its generator is set at cycle {}, after its last cycle", replay.Game.DrawStates.back().Cycle));
    // Recomputing the expected cycles pins every checkpoint: for a last cycle of 2500 they must be
    // 0, 1000, 2000, 2500; for 0, just 0.
    const std::vector<int64_t> cycles = CheckpointCycles(last);
    if (cycles.size() != replay.Checkpoints.size())
        in.Damaged("its checkpoints do not follow each other every 1000 cycles");
    for (size_t k = 0; k < cycles.size(); ++k)
        if (replay.Checkpoints[k].Cycle != cycles[k])
            in.Damaged(fmt::format("checkpoint {} is at cycle {} instead of {}", k + 1,
                                   replay.Checkpoints[k].Cycle, cycles[k]));
}

// The header: the format name, a version this build reads, and the length; the version.
uint32_t CheckHeader(std::string_view bytes, const std::string& fileName)
{
    const std::string_view start = bytes.substr(0, Magic.size());
    // A prefix of the magic still counts as this format, so a file cut inside its first 16 bytes
    // is reported as damaged rather than foreign.
    if (start.empty() || start != Magic.substr(0, start.size()))
        throw std::runtime_error(fileName + " is not a Zandrel replay");
    // min keeps substr from throwing when bytes is shorter than the magic.
    TReplayReader in(bytes.substr(std::min(bytes.size(), Magic.size())), fileName);
    // 36 bytes is the shortest file that can hold the header and checksum.
    if (bytes.size() < HeaderSize + ChecksumSize)
        in.Damaged(fmt::format("it ends after {} bytes", bytes.size()));
    const auto version = in.Number<uint32_t>("the version");
    // A newer version gets its own message instead of "damaged", since a newer build may read it.
    if (version > ReplayFormatVersion)
        throw std::runtime_error(fmt::format("{} was written in replay format {}, newer than the format {} this "
                                             "version reads",
                                             fileName, version, ReplayFormatVersion));
    if (version == 0)
        in.Damaged("its format version is 0");
    const auto length = in.Number<uint64_t>("the length");
    // The stored length catches both truncation and appended bytes before the checksum is
    // computed.
    if (length != bytes.size())
        in.Damaged(length > bytes.size()
                       ? fmt::format("it is cut short: {} of its {} bytes are there", bytes.size(), length)
                       : fmt::format("it is {} bytes long but should be {}", bytes.size(), length));
    const std::string_view body = bytes.substr(0, bytes.size() - ChecksumSize);
    // A separate reader over the last 8 bytes yields the stored checksum, compared with FNV-1a of
    // everything before them.
    if (TReplayReader(bytes.substr(body.size()), fileName).Number<uint64_t>("the checksum") != Checksum(body))
        in.Damaged("its checksum does not match its contents");
    return version;
}

// Files any version reads are written in version 1.
uint32_t VersionFor(const TGameSetup& game)
{
    return game.Workbench ? 2 : 1;
}

} // namespace

std::vector<int64_t> CheckpointCycles(int64_t lastCycle)
{
    std::vector<int64_t> cycles;
    // For 2500 this gives 0, 1000, 2000, then 2500; a multiple such as 3000 is not repeated
    // because the loop stops below it. A negative lastCycle yields only itself.
    for (int64_t cycle = 0; cycle < lastCycle; cycle += CheckpointInterval)
        cycles.push_back(cycle);
    cycles.push_back(lastCycle);
    return cycles;
}

std::string ReplayBytes(const TReplay& replay)
{
    TReplayWriter out;
    out.Bytes = Magic;
    const uint32_t version = VersionFor(replay.Game);
    out.Number(version);
    // Placeholder at offsets 20 to 27, overwritten once the size is known.
    out.Number(uint64_t{0}); // the length, filled in below
    WriteGame(out, replay.Game);
    if (version >= 2)
        WriteWorkbenchPart(out, replay.Game);
    out.Number(static_cast<uint32_t>(replay.Checkpoints.size()));
    for (const TCheckpoint& checkpoint : replay.Checkpoints) {
        out.Number(checkpoint.Cycle);
        out.Number(checkpoint.Signature);
    }
    TReplayWriter length;
    // The count includes the checksum still to be appended, so it equals the final file size.
    length.Number(static_cast<uint64_t>(out.Bytes.size() + ChecksumSize));
    // Offset Magic.size() + 4 = 20 skips the magic and version.
    out.Bytes.replace(Magic.size() + 4, 8, length.Bytes);
    // The checksum covers the patched length, so the patch must come first.
    out.Number(Checksum(out.Bytes));
    return std::move(out.Bytes);
}

TReplay ReadReplayBytes(std::string_view bytes, const std::string& fileName)
{
    const uint32_t version = CheckHeader(bytes, fileName);
    // The body reader excludes header and checksum, so Left() reaching 0 means only the checksum
    // follows.
    TReplayReader in(bytes.substr(HeaderSize, bytes.size() - HeaderSize - ChecksumSize), fileName);
    TReplay replay;
    replay.Game = ReadGame(in, version);
    // 16 bytes per checkpoint: an int64 cycle and a uint64 signature.
    const uint32_t count = in.Count(16, "the checkpoint count");
    for (uint32_t k = 0; k < count; ++k) {
        TCheckpoint checkpoint;
        checkpoint.Cycle = in.Number<int64_t>("a checkpoint");
        checkpoint.Signature = in.Number<uint64_t>("a checkpoint");
        replay.Checkpoints.push_back(checkpoint);
    }
    if (in.Left() != 0)
        in.Damaged(fmt::format("{} bytes follow its checkpoints", in.Left()));
    // Runs last because it needs the game's limits and draw states as well as the checkpoints.
    CheckCheckpoints(in, replay);
    return replay;
}

TReplay ReadReplay(const std::filesystem::path& fileName)
{
    return ReadReplayBytes(ReadFileBytes(fileName, TFileKind::Replay), fileName.string());
}

void SaveReplay(const TReplay& replay, const std::filesystem::path& fileName)
{
    if (!WriteFileAtomically(fileName, ReplayBytes(replay)))
        throw std::runtime_error("Cannot create file " + fileName.string());
}

} // namespace zandrel
