#pragma once
// Reads INI text into a TIniDatabase: "[name]" lines open sections, "key=value"
// lines fill them; everything else is skipped.
#include "helpgen/IniDatabase.h"

#include <string>
#include <string_view>

namespace zandrel::helpgen {

// Bytes per read: a longer line goes on as the next line, as it always has.
inline constexpr size_t IniReadLength = 4999;

void ParseIni(TIniDatabase& database, std::string_view text);

// False, with the database unchanged, when the file cannot be opened.
bool LoadIni(TIniDatabase& database, const std::string& fileName);

} // namespace zandrel::helpgen
