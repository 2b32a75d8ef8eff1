// Reads any bytes as a replay file, then plays what was read for a few cycles as
// `zandrel replay` would. A file that is read must write back to the same bytes.
#include "engine/ReplayRun.h"

#include <cstdlib>
#include <stdexcept>

using namespace zandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TReplay replay;
    try {
        replay = ReadReplayBytes(bytes, "fuzz.zrp");
    } catch (const std::runtime_error&) {
        return 0; // not a replay, a newer one, or damaged
    }
    if (ReplayBytes(replay) != bytes)
        std::abort();
    TRandom random(1);
    TRoboSim sim(random);
    try {
        SetUpGame(sim, replay.Game, "fuzz.zrp");
        PlayReplay(sim, replay, 300);
    } catch (const std::runtime_error&) {
        // refused programs or start positions, or a game that diverges
    }
    return 0;
}
