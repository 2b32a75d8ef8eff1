// Reads any bytes as a program list (".zpl"). Whatever the lines name (devices,
// folders, missing or huge files), each is listed or reported, never read without end.
#include "management/ProgramListFile.h"
#include "tests/fuzz/FuzzInputFile.h"

using namespace zandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)management::LoadProgramList(fuzz::InputFile(data, size, "input.zpl"));
    return 0;
}
