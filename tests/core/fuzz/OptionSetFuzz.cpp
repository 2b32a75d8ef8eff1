// Reads any bytes as an option set, as the workbench and the commands do. What an
// option set saves must load back to the same option set, and a key written into any
// INI file must read back as written.
#include "core/IniFile.h"
#include "core/OptionSet.h"
#include "tests/fuzz/FuzzInputFile.h"

#include <cstdlib>

using namespace zandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = fuzz::InputFile(data, size, "input.zco");
    TOptionSet options;
    options.LoadFromFile(input);
    (void)OptionSetWarnings(options);

    const std::filesystem::path saved = fuzz::ScratchFolder() / "saved.zco";
    const std::filesystem::path again = fuzz::ScratchFolder() / "again.zco";
    std::filesystem::remove(saved);
    std::filesystem::remove(again);
    options.SaveToFile(saved);
    TOptionSet reloaded;
    reloaded.LoadFromFile(saved);
    reloaded.SaveToFile(again);
    if (fuzz::FileBytes(saved) != fuzz::FileBytes(again))
        std::abort();

    TIniFile ini(input);
    (void)ini.ReadInteger("Robots", "Fields", 0);
    ini.WriteString("Fuzz", "Key", "value");
    if (ini.ReadString("fuzz", "KEY", "") != "value")
        std::abort();
    return 0;
}
