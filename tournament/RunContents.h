#pragma once
// What a tournament run is made of beyond its plan: the bytes of the option set file
// and of every program file. Processes on other machines are sent these bytes, and a
// journal names them by a hash, so that a program edited between an interruption and
// the resume is noticed.
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

struct TRunFile {
    std::string Path; // as given on the command line
    std::string Bytes;
};

struct TRunContents {
    std::optional<TRunFile> OptionSet; // none: the default values
    std::vector<TRunFile> Programs;    // in field order
};

// Throws "Cannot open file <name>" for a file that cannot be read.
TRunContents ReadRunContents(const std::string& optionSetFile, const std::vector<std::string>& programFiles);

// "contents HASH" and a line feed: a 64-bit hash of every byte, in hexadecimal.
std::string ContentsLine(const TRunContents& contents);

} // namespace zandrel
