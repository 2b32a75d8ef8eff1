#pragma once
// The parameter string "name=value&name=value...", from the command line or from a
// web request.
#include "helpgen/IniDatabase.h"

#include <string>
#include <string_view>

namespace zandrel::helpgen {

// "%xy" becomes the byte with that hexadecimal value (a space when xy is no number),
// and the result is searched again from that byte on, so "%2541" gives "A". A "%"
// with fewer than two characters after it stays as it is.
std::string PercentDecode(std::string_view text);

// Decodes, turns every "+" into a space and splits into pairs, into a section named
// "[QUERY_STRING]"; a later pair with the same name wins.
TIniSection ParseQuery(std::string_view text);

} // namespace zandrel::helpgen
