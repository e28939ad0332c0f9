// What differs between Windows and the POSIX systems, kept in one place: the
// program's own folder, the arguments, environment and paths as UTF-8, binary
// standard streams, whether a folder takes new files and the system's own
// description of a failed file call. Everything else in the program is
// written against the standard library alone.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn::platform {

// The folder holding the running program, in UTF-8 and without a trailing
// separator. Where the system cannot name the running file, the folder of
// `firstArgument` (argv[0]) stands in; empty when neither is known.
std::string ProgramFolder(std::string_view firstArgument = {});

// The arguments after the program name, in UTF-8. On Windows they are taken
// from the UTF-16 command line, since argv holds them in the ANSI code page
// and loses every character outside it.
std::vector<std::string> Arguments(int argc, char* argv[]);

// The value of an environment variable in UTF-8; none when it is unset. On
// Windows getenv gives it in the ANSI code page, as argv does.
std::optional<std::string> EnvironmentValue(const char* name);

// A UTF-8 text as a path and back. A path built from a plain std::string is
// taken in the ANSI code page on Windows, and string() gives one back in it.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

// The folder exists and the system lets this program make files in it.
bool FolderTakesNewFiles(const std::filesystem::path& folder);

// std::fopen for a UTF-8 path, whatever the system's code page. Clears the
// error that FileErrorText describes before it tries.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The system's own description of the last failed file call (OpenFile, a
// read), without a final full stop; never empty.
std::string FileErrorText();

// Bytes written to standard output and standard error reach the file or pipe
// unchanged: Windows would otherwise turn every LF into CR LF, and a report's
// CR LF into CR CR LF.
void UseBinaryStandardStreams();

// Hands memory that the program has freed back to the system where the C
// library would otherwise keep it for later allocations (glibc); elsewhere
// freed blocks of this size already go back.
void ReturnFreedMemory();

// Writes the whole text to standard output and flushes it; false when a
// byte did not reach it (errno then holds the reason).
bool WriteStandardOutput(std::string_view text);

} // namespace halvorn::platform
