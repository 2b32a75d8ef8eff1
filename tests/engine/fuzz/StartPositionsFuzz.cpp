// Reads any bytes as a start position file (".rsp"): it is refused with a message or
// read into positions that all lie on the board, on fields of their own.
#include "engine/StartPositions.h"
#include "tests/fuzz/FuzzInputFile.h"

#include <cstdlib>
#include <set>
#include <stdexcept>

using namespace zandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int32_t Fields = 20;
    std::vector<TStartPosition> positions;
    try {
        positions = ReadStartPositions(fuzz::InputFile(data, size, "input.rsp"), Fields);
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::set<std::pair<int32_t, int32_t>> taken;
    for (const TStartPosition& position : positions)
        if (position.X < 0 || position.X >= Fields || position.Y < 0 || position.Y >= Fields ||
            position.Direction < 0 || position.Direction > 3 || !taken.insert({position.X, position.Y}).second)
            std::abort();
    if (positions.size() > MaxStartPositions)
        std::abort();
    return 0;
}
