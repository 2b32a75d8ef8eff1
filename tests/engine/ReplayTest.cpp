// The replay file: what it keeps, what it refuses, and playing it against its
// checkpoints.
#include "engine/ReplayRecorder.h"
#include "engine/ReplayRun.h"
#include "engine/ReplaySeeker.h"
#include "engine/StateSignature.h"

#include <gtest/gtest.h>

#include <map>

namespace zandrel {
namespace {

const std::string Breeder = "name Breeder\nbank Main\ncreate 2, 1, 0\ntrans 1, 1\nset %active, 1\nturn 1\n";
const std::string Turner = "name Turner\nbank Main\nturn 1\nscan #1\ntrans 1, 1\n";

// A game on a 12-field board with a fixed seed and given start positions (name, x, y, direction),
// limited to at most 2500 cycles and with no exact cycle count.
TGameSetup SmallGame()
{
    TGameSetup game;
    game.OptionSet = TGameFile{"small.zco", "[Zandrel]\nFields=12\n"};
    game.Programs = {{"breeder.zrb", Breeder}, {"turner.zrb", Turner}};
    game.Seed = 77;
    game.Positions = std::vector<TStartPosition>{{"breeder.zrb", 1, 2, 3}, {"turner.zrb", 7, 8, 0}};
    game.Limits = {std::nullopt, 2500};
    return game;
}

// Records a game from a fresh generator and simulation, so each call gives the same replay for the
// same setup.
TReplay Recorded(const TGameSetup& game)
{
    TRandom random;
    TRoboSim sim(random);
    SetUpGame(sim, game, "game");
    return RecordGame(sim, game).Replay;
}

// Plays the replay to its end; the outcome name and the cycles played.
std::pair<std::string, int32_t> Replayed(const TReplay& replay, std::optional<int64_t> stopAt = {})
{
    // A fresh generator and simulation, as in Recorded, so playback starts from the same state the
    // recording did.
    TRandom random;
    TRoboSim sim(random);
    SetUpGame(sim, replay.Game, "game");
    const TRunResult result = PlayReplay(sim, replay, stopAt);
    return {OutcomeName(result.Outcome), sim.Time};
}

// Returns the text of a standard exception, or "(no error)" when the action completes; other
// exception types pass through.
std::string Message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

// The length field and checksum of bytes changed on purpose, as a hostile writer sets them.
std::string Sealed(std::string bytes)
{
    // Writes the file's total size as eight little-endian bytes at offset 20.
    for (size_t k = 0; k < 8; ++k)
        bytes[20 + k] = static_cast<char>((bytes.size() >> (8 * k)) & 0xFF);
    // Each byte is folded in by an xor followed by a multiply.
    uint64_t hash = 0xCBF29CE484222325ull;
    // The hash covers every byte except the last eight; for a 100-byte file that is bytes 0 to 91.
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        hash ^= static_cast<uint8_t>(bytes[i]);
        hash *= 0x100000001B3ull;
    }
    // The hash is stored little-endian in the last eight bytes, so the file reads as undamaged and
    // the reader goes on to check its fields.
    for (size_t k = 0; k < 8; ++k)
        bytes[bytes.size() - 8 + k] = static_cast<char>((hash >> (8 * k)) & 0xFF);
    return bytes;
}

TEST(Replay, FileKeepsEverythingTheGameNeeds)
{
    const TReplay replay = Recorded(SmallGame());
    // The limit is a maximum of 2500, so the end checkpoint falls at 2500.
    ASSERT_EQ(replay.Checkpoints.size(), 4u); // 0, 1000, 2000 and the end
    const std::string bytes = ReplayBytes(replay);
    const TReplay read = ReadReplayBytes(bytes, "game.zrp");
    EXPECT_EQ(read.Game.OptionSet, replay.Game.OptionSet);
    EXPECT_EQ(read.Game.Programs, replay.Game.Programs);
    EXPECT_EQ(read.Game.Seed, 77u);
    ASSERT_TRUE(read.Game.Positions);
    EXPECT_EQ(read.Game.Positions->at(1).X, 7);
    EXPECT_EQ(read.Game.Positions->at(1).Direction, 0);
    EXPECT_EQ(read.Game.Limits.MaxCycles, 2500);
    EXPECT_FALSE(read.Game.Limits.ExactCycles);
    EXPECT_EQ(read.Checkpoints, replay.Checkpoints);
    // Writing the read replay again gives the same bytes, so reading loses nothing.
    EXPECT_EQ(ReplayBytes(read), bytes);
}

TEST(Replay, CheckpointsFallEveryThousandCyclesAndAtTheEnd)
{
    // 0, every multiple of 1000 up to the end, and the end itself when it is not already a
    // multiple; 2001 gives 0, 1000, 2000 and 2001.
    EXPECT_EQ(CheckpointCycles(0), (std::vector<int64_t>{0}));
    EXPECT_EQ(CheckpointCycles(999), (std::vector<int64_t>{0, 999}));
    EXPECT_EQ(CheckpointCycles(1000), (std::vector<int64_t>{0, 1000}));
    EXPECT_EQ(CheckpointCycles(2001), (std::vector<int64_t>{0, 1000, 2000, 2001}));
}

TEST(Replay, EveryChangedOrMissingByteIsRefused)
{
    const std::string bytes = ReplayBytes(Recorded(SmallGame()));
    // The bit flipped moves with the position (at % 8), so every bit place is tried across the
    // file.
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ (1 << (at % 8)));
        const std::string message = Message([&] { ReadReplayBytes(changed, "game.zrp"); });
        // The first 20 bytes name the format and its version.
        if (at >= 20)
            EXPECT_EQ(message.substr(0, 21), "game.zrp is damaged: ") << at << ": " << message;
        else
            EXPECT_NE(message, "(no error)") << at;
    }
    // Every shorter prefix, the empty one included, must be refused.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_NE(Message([&] { ReadReplayBytes(bytes.substr(0, size), "game.zrp"); }), "(no error)") << size;
}

TEST(Replay, HostileFilesAreRefusedWithWhatIsWrong)
{
    // Built by hand rather than recorded: one program, no option set and no start positions, so
    // the byte offsets of the fields below are fixed.
    TReplay small;
    small.Game.Programs = {{"t.zrb", "bank Main\nturn 1\n"}};
    small.Game.Limits = {std::nullopt, 10};
    small.Checkpoints = {{0, 1}, {10, 2}};
    const std::string bytes = ReplayBytes(small);
    // Offsets in the file: 28 seed, 32 kind of bound, 33 bound, 41 option set mark,
    // 42 program count, 46 length of the first program's name.
    const auto patched = [&](size_t at, std::string_view with) {
        std::string copy = bytes;
        copy.replace(at, with.size(), with);
        return Sealed(copy);
    };
    // These replays are written by ReplayBytes itself, so length and checksum already fit and only
    // the checkpoint rules are tested.
    const auto withCheckpoints = [&](std::vector<TCheckpoint> checkpoints, TRunLimits limits) {
        TReplay copy = small;
        copy.Checkpoints = std::move(checkpoints);
        copy.Game.Limits = limits;
        return ReplayBytes(copy);
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {patched(42, std::string("\xFF\xFF\xFF\xFF", 4)), "the program count is 4294967295, more than"},
        {patched(46, std::string("\xF0\xFF\xFF\x7F", 4)), "the name of program file 1 runs past the end"},
        {patched(46, std::string("\0\0\0\0", 4)), "program file 1 has no name"},
        {patched(41, "\x07"), "the option set mark is 7, not 0 or 1"},
        {patched(33, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)), "the cycle bound is -1"},
        {patched(16, std::string("\x03\0\0\0", 4)), "written in replay format 3, newer"},
        {patched(16, std::string("\0\0\0\0", 4)), "its format version is 0"},
        {Sealed(bytes.substr(0, bytes.size() - 8) + "extra" + bytes.substr(bytes.size() - 8)),
         "5 bytes follow its checkpoints"},
        {withCheckpoints({}, {std::nullopt, 10}), "it has no checkpoints"},
        {withCheckpoints({{0, 1}, {500, 2}, {1200, 3}}, {std::nullopt, 2000}), "checkpoint 2 is at cycle 500"},
        {withCheckpoints({{0, 1}, {1000, 2}}, {std::nullopt, 999}), "lies outside its cycle bound"},
        {withCheckpoints({{0, 1}, {10, 2}}, {11, 11}), "lies outside its cycle bound"},
        {withCheckpoints({{0, 1}, {1000, 2}, {2000, 3}, {2001, 4}, {2002, 5}}, {std::nullopt, 9000}),
         "do not follow each other"},
    };
    for (const auto& [file, message] : cases) {
        const std::string error = Message([&] { ReadReplayBytes(file, "x.zrp"); });
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // Every refusal starts with the file name given to the reader.
        EXPECT_EQ(error.substr(0, 6), "x.zrp ") << error;
    }
}

TEST(Replay, StartPositionsOffTheBoardAreRefusedBeforeTheyArePlaced)
{
    TGameSetup game = SmallGame();
    // Fields run from 0 to 11, so x 12 is one past the edge.
    game.Positions->at(1).X = 12; // the option set's board has 12 fields a side
    TRandom random;
    TRoboSim sim(random);
    EXPECT_EQ(Message([&] { SetUpGame(sim, game, "x.zrp"); }),
              "x.zrp: start position 2: field (12, 8) is off the board of 12 x 12 fields");
    // Both programs now start on the same field.
    game.Positions->at(1) = game.Positions->at(0);
    TRoboSim again(random);
    EXPECT_NE(Message([&] { SetUpGame(again, game, "x.zrp"); }).find("another program already starts"),
              std::string::npos);
}

TEST(Replay, PlaysBackTheRecordedGameAndStopsWhereAsked)
{
    const TReplay replay = Recorded(SmallGame());
    TRandom random;
    TRoboSim original(random);
    SetUpGame(original, SmallGame(), "game");
    const TRunResult result = RecordGame(original, SmallGame()).Result;
    // The playback ends with the outcome and cycle count of a recorded game played again from the
    // same setup.
    EXPECT_EQ(Replayed(replay), std::make_pair(std::string(OutcomeName(result.Outcome)), original.Time));
    // Stopping early leaves the simulation at exactly the cycle asked for.
    EXPECT_EQ(Replayed(replay, 1234).second, 1234);
}

TEST(Replay, AGameTheEngineNoLongerPlaysTheSameDivergesAtTheFirstCheckpointThatSeesIt)
{
    TGameSetup game = SmallGame();
    // Exactly 3500 cycles gives checkpoints at 0, 1000, 2000, 3000 and 3500.
    game.Limits = {3500, 3500};
    TReplay replay = Recorded(game);
    const auto divergesAt = [](const TReplay& changed) {
        try {
            Replayed(changed);
        } catch (const EReplayDiverges& diverges) {
            return diverges.Cycle;
        }
        // -1 means the whole replay agreed with its checkpoints.
        return int64_t{-1};
    };
    EXPECT_EQ(divergesAt(replay), -1);
    TReplay otherSeed = replay;
    otherSeed.Game.Seed = 78; // the program IDs differ at once
    EXPECT_EQ(divergesAt(otherSeed), 0);
    TReplay changedCheckpoint = replay;
    // Index 2 is the checkpoint at cycle 2000.
    changedCheckpoint.Checkpoints[2].Signature ^= 1;
    EXPECT_EQ(divergesAt(changedCheckpoint), 2000);
    TReplay longer = replay; // the recorded game went on for longer
    // Playing only 3400 cycles stops before the recorded end at 3500; the check at 3400 finds no
    // checkpoint there and fails.
    longer.Game.Limits = {3400, 3400};
    EXPECT_EQ(divergesAt(longer), 3400);
    TReplay shorter = replay; // ... or ended before this one
    shorter.Game.Limits = {std::nullopt, 5000};
    // The last checkpoint now claims the game ended at 3400, but under a maximum of 5000 the
    // replayed game goes on past it.
    shorter.Checkpoints.back().Cycle = 3400;
    EXPECT_EQ(divergesAt(shorter), 3400);
}

TEST(ReplaySeeker, AnyCycleForwardsOrBackShowsTheStateTheGameHadThere)
{
    TGameSetup game = SmallGame();
    game.Limits = {7500, 7500};
    const TReplay replay = Recorded(game);
    // Seeks jump both ways, land on and next to checkpoint cycles, and go out of range (-1 and
    // 9999), which clamp to 0 and 7500.
    const std::vector<int64_t> seeks = {5000, 1999, 2000, 2001, 7500, 0, 4321, 4320, 9999, 3, 6001, 6000, -1, 2002};
    std::map<int64_t, uint64_t> straight; // the signatures of the game played straight through
    {
        TRandom random;
        TRoboSim sim(random);
        SetUpGame(sim, game, "game");
        // Each signature is taken before that cycle is played, so straight[0] is the start state
        // and straight[7500] the state after 7500 cycles.
        for (int64_t cycle = 0; cycle <= 7500; sim.Cycle(), ++cycle)
            straight[cycle] = StateSignature(sim);
    }
    TRandom random;
    TRoboSim sim(random);
    TReplaySeeker seeker(sim, replay, "game");
    for (const int64_t seek : seeks) {
        seeker.SeekTo(seek);
        // Out-of-range targets are expected to clamp to the game's span.
        const int64_t cycle = std::clamp<int64_t>(seek, 0, 7500);
        EXPECT_EQ(seeker.Cycle(), cycle);
        EXPECT_EQ(StateSignature(sim), straight.at(cycle)) << seek;
    }
    for (int64_t cycle = 2001; cycle >= 1997; --cycle) { // one cycle back, across a snapshot
        seeker.SeekTo(seeker.Cycle() - 1);
        EXPECT_EQ(StateSignature(sim), straight.at(cycle)) << cycle;
    }
}

TEST(ReplaySeeker, ACheckpointThatDisagreesStopsTheSeekThere)
{
    TGameSetup game = SmallGame();
    game.Limits = {4500, 4500};
    TReplay replay = Recorded(game);
    // Index 3 is the checkpoint at 3000 in a 4500-cycle game.
    replay.Checkpoints[3].Signature ^= 1; // cycle 3000
    TRandom random;
    TRoboSim sim(random);
    TReplaySeeker seeker(sim, replay, "game");
    // The first seek stops one cycle short of the changed checkpoint and succeeds.
    seeker.SeekTo(2999);
    try {
        seeker.SeekTo(4000);
        ADD_FAILURE() << "no divergence";
    } catch (const EReplayDiverges& diverges) {
        EXPECT_EQ(diverges.Cycle, 3000);
    }
}

// Draws a random turn every loop, so each of its cycles can take numbers from the generator.
const std::string Wobbler = "name Wobbler\nbank Main\nrandom #1, 0, 3\nturn #1\nscan #2\ntrans 1, 1\n";

// Two games as the workbench plays them: both draw from one generator, the programs of
// one are loaded between those of the other, the first is reset, and their cycles
// interleave. The first is recorded from its cycle 0.
class TSharedGenerator {
public:
    // Each program's load is recorded with the generator seed and bank serial it was loaded under,
    // then the seed before the reset, so the recorder can build the same start again.
    TSharedGenerator()
    {
        Shared.Seed = 4321; // after both simulations seeded it from the clock
        Live.OptionSet.LoadFromBytes("small.zco", SmallGame().OptionSet->Bytes);
        Game.OptionSet = SmallGame().OptionSet;
        Game.Workbench.emplace();
        for (const TGameFile& program : {SmallGame().Programs[0], TGameFile{"wobbler.zrb", Wobbler}}) {
            // Taken before the load, which may draw from the generator and raise the serial.
            Game.Workbench->Loads.push_back({Live.Random().Seed, Live.BankSerial});
            Live.LoadProgramBytes(program.Name, program.Bytes);
            Game.Programs.push_back(program);
            // The other simulation loads the same programs, drawing from the shared generator
            // between Live's loads.
            Other.LoadProgramBytes(program.Name, program.Bytes);
        }
        Game.Workbench->ResetSeed = Live.Random().Seed;
        Live.Reset();
    }
    // The live game's signature after each cycle played.
    std::vector<uint64_t> Play(TReplayRecorder& recorder, int64_t cycles)
    {
        // Element n is Live's signature after n cycles, so element 0 is the start.
        std::vector<uint64_t> signatures{StateSignature(Live)};
        for (int64_t played = 0; played < cycles; ++played) {
            // The other game plays in cycles 3, 10, 17 and so on, taking draws between Live's
            // cycles that Live's recording must make up for.
            if (played % 7 == 3)
                Other.Cycle();
            // The recorder brackets every Live cycle, before and after.
            recorder.BeforeCycle(Live);
            Live.Cycle();
            recorder.AfterCycle(Live);
            signatures.push_back(StateSignature(Live));
        }
        return signatures;
    }

    // Declared before both simulations, which are constructed with it.
    TRandom Shared;
    TRoboSim Live{Shared};
    TRoboSim Other{Shared};
    TGameSetup Game;
};

TEST(ReplayRecorder, AGameSharingItsGeneratorPlaysBackTheSameThroughTheFile)
{
    TSharedGenerator games;
    TReplayRecorder recorder(games.Live, games.Game);
    const std::vector<uint64_t> live = games.Play(recorder, 3100);
    // Passing through the bytes checks that the workbench parts and generator settings survive the
    // file format.
    const TReplay replay = ReadReplayBytes(ReplayBytes(recorder.Replay(games.Live)), "live.zrp");
    EXPECT_EQ(replay.Game.Workbench, recorder.Replay(games.Live).Game.Workbench);
    // The other game's draws moved the generator between Live's cycles, so settings had to be
    // recorded.
    EXPECT_FALSE(replay.Game.DrawStates.empty());
    EXPECT_EQ(Replayed(replay), std::make_pair(std::string("limit"), int32_t{3100}));
    TRandom random;
    TRoboSim sim(random);
    TReplaySeeker seeker(sim, replay, "live.zrp");
    // Seeks in both directions, next to checkpoint cycles and at both ends.
    for (const int64_t cycle : {3100, 17, 2999, 2000, 1999, 3099, 0}) {
        seeker.SeekTo(cycle);
        EXPECT_EQ(StateSignature(sim), live.at(static_cast<size_t>(cycle))) << cycle;
    }
    // Without the generator settings the shared draws are lost.
    TReplay seedOnly = replay;
    // Without the settings the playback draws numbers of its own and leaves the recorded
    // checkpoints.
    seedOnly.Game.DrawStates.clear();
    EXPECT_THROW(Replayed(seedOnly), EReplayDiverges);
}

TEST(ReplayRecorder, AnEndedRecordingHoldsTheGameUpToItsEnd)
{
    TSharedGenerator games;
    TReplayRecorder recorder(games.Live, games.Game);
    const std::vector<uint64_t> live = games.Play(recorder, 1500);
    // After End the recorder takes no more cycles: the hand change and the ten cycles that follow
    // are not recorded.
    recorder.End(games.Live);
    games.Live.Robot(0).SetVar(1, 99); // a change by hand, after the end
    games.Play(recorder, 10);
    EXPECT_EQ(recorder.Cycles(), 1500);
    const TReplay replay = recorder.Replay(games.Live);
    // The end checkpoint carries the signature from the last cycle recorded.
    EXPECT_EQ(replay.Checkpoints.back(), (TCheckpoint{1500, live.back()}));
    EXPECT_EQ(Replayed(replay).second, 1500);
}

TEST(ReplayRecorder, AStartThatCannotBeSetUpAgainIsRefused)
{
    TSharedGenerator games;
    // The bytes kept in the setup no longer match what Live loaded, so the start cannot be
    // rebuilt.
    games.Game.Programs[1].Bytes += "turn 1\n"; // the file changed since it was loaded
    EXPECT_NE(Message([&] { TReplayRecorder recorder(games.Live, games.Game); }).find("cannot be set up again"),
              std::string::npos);
    TSharedGenerator handChanged;
    // A change after the reset makes the live state differ from the one the setup builds.
    handChanged.Live.Robot(1).SetVar(2, 5);
    EXPECT_THROW(TReplayRecorder(handChanged.Live, handChanged.Game), std::runtime_error);
}

TEST(ReplayRecorder, OnlyGamesWithWorkbenchPartsUseTheNewerFormat)
{
    // Byte 16 is the format version: 1 for a plain recorded game, 2 once workbench parts are
    // present.
    EXPECT_EQ(ReplayBytes(Recorded(SmallGame()))[16], 1);
    TSharedGenerator games;
    TReplayRecorder recorder(games.Live, games.Game);
    EXPECT_EQ(ReplayBytes(recorder.Replay(games.Live))[16], 2);
}

TEST(ReplayRecorder, HostileWorkbenchPartsAreRefused)
{
    TReplay replay;
    replay.Game.Programs = {{"t.zrb", "bank Main\nturn 1\n"}};
    replay.Game.Workbench = TWorkbenchStart{{{1, 2}}, 5, 3};
    replay.Game.Limits = {20, 20};
    replay.Checkpoints = {{0, 1}, {20, 2}};
    const auto refusal = [&](const std::function<void(TReplay&)>& change) {
        TReplay copy = replay;
        change(copy);
        return Message([&] { ReadReplayBytes(ReplayBytes(copy), "x.zrp"); });
    };
    // The unchanged replay must read, so each case below fails only by its own change.
    EXPECT_EQ(refusal([](TReplay&) {}), "(no error)");
    const std::vector<std::pair<std::function<void(TReplay&)>, std::string>> cases = {
        {[](TReplay& r) { r.Game.DrawStates = {{4, 1}, {4, 2}}; }, "generator setting 2 is at cycle 4, not after"},
        {[](TReplay& r) { r.Game.DrawStates = {{-1, 1}}; }, "generator setting 1 is at cycle -1"},
        {[](TReplay& r) { r.Game.DrawStates = {{3, 1}, {21, 2}}; }, "its generator is set at cycle 21, after"},
        {[](TReplay& r) { r.Game.Workbench->BankSerial = INT32_MAX; }, "the bank serial is 2147483647"},
        {[](TReplay& r) { r.Game.Workbench->Loads[0].BankSerial = -2; }, "a program's bank serial is -2"},
        {[](TReplay& r) { r.Game.Workbench->Steps = INT64_MAX; }, "the step count is 9223372036854775807"},
        {[](TReplay& r) { r.Game.Workbench->Steps = -1; }, "the step count is -1"},
        {[](TReplay& r) {
             // Start positions need a reset seed, because they are placed by a reset.
             r.Game.Workbench->ResetSeed.reset();
             r.Game.Positions = std::vector<TStartPosition>{{"t.zrb", 1, 1, 0}};
         },
         "its start positions have no reset to follow"},
    };
    for (const auto& [change, message] : cases) {
        const std::string error = refusal(change);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::string noReset = ReplayBytes(replay);
    // The offset counts back from the end past the checksum, the two 16-byte checkpoints and the
    // fields before them to the reset mark; clearing it leaves the reset seed with no reset.
    noReset[noReset.size() - 8 - 16 * 2 - 4 - 4 - 8 - 4 - 4 - 1] = 0; // the reset mark
    EXPECT_NE(Message([&] { ReadReplayBytes(Sealed(noReset), "x.zrp"); }).find("a reset seed but no reset"),
              std::string::npos);
    std::string huge = ReplayBytes(replay);
    // Counts back past the checksum, the two checkpoints, their count and four bytes more.
    const size_t countAt = huge.size() - 8 - 16 * 2 - 4 - 4; // before the checkpoints and their count
    // An oversized count must be refused before the reader acts on it.
    huge.replace(countAt, 4, std::string("\xFF\xFF\xFF\x0F", 4));
    EXPECT_NE(Message([&] { ReadReplayBytes(Sealed(huge), "x.zrp"); }).find("the generator setting count is"),
              std::string::npos);
}

} // namespace
} // namespace zandrel
