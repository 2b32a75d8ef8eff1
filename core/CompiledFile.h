#pragma once
// Compiled program files (".zbi"): an assembled program without its source. Name,
// author, country and the banks, whose instruction bytes are scrambled with a key
// derived from the program name and the bank count, then a trailer with the format
// marker, the creator, the compile time, the language version and the published
// header lines. Files that end after the banks are old-format files.
#include "core/Program.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

inline const char* const CompiledFormatId = "archaeopteryx";
inline const char* const OldCompiledFormatId = "jurassic";
inline const char* const CompiledCreator = "client/workshop/win 3.00";
inline const char* const CompiledLangVersion = "3";
inline const char* const OldCompiledLangVersion = "2.22";

// Reads the file; banks read are Secret. Throws "Cannot open file %s", "Stream read
// error" or "Invalid property value" (std::runtime_error); no program results then.
ProgramPtr CreateFromCompiled(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName);
// The same from bytes already in memory; fileName only becomes the program's FileName.
ProgramPtr CreateFromCompiledBytes(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName,
                                   std::string_view bytes);

// Throws "Invalid property value: ..." naming bank and position of the first
// instruction whose code no assembler writes (see IsAssembledCode): such a program
// is damaged or crafted and could not be played.
void CheckAssembledCodes(const TProgram& program);

// Writes the whole file or nothing; throws "Cannot create file %s". The program's
// banks are not touched: scrambling works on the bytes being written.
void SaveCompiled(const TProgram& program, const std::string& fileName);
// The file's bytes with the given compile time (days since 1899-12-30).
std::string CompiledFileBytes(const TProgram& program, double compileTime);

// The key every bank of a file is scrambled with: the name followed by the bank
// count in decimal, combined with a constant.
std::string DerivedKey(std::string_view programName, int32_t bankCount);
// XORs the bytes with the key, leaving bytes at multiples of the key length as they
// are; the same call scrambles and unscrambles.
void ScrambleBytes(std::string& bytes, std::string_view key);

} // namespace zandrel
