/*
 * Turns the system's wide or narrow texts into UTF-8 strings and back, with one set of definitions
 * for Windows and one for the rest. File calls share state through the error codes: opening a file
 * clears them, a failed call sets them, and the error text is read from them afterwards, so it
 * must be asked for before another call changes them. Failures come back as empty values, null or
 * false, or lead to a fallback.
 */
#include "core/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h first: the headers below build on its types.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <stdlib.h>
#else
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <system_error>

namespace halvorn::platform {
namespace {

// System texts end with a full stop (and on Windows a CR LF) that the
// messages around them would double.
std::string Description(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    // Stops and spaces can alternate at the end, so both go in one loop: "Access is denied.\r\n"
    // becomes "Access is denied.  " and then "Access is denied".
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

// Code 0 means that no error was recorded, so it skips strerror, which would describe a success,
// and gives "Unknown error".
std::string CrtErrorText(int code) {
    const char* text = code != 0 ? std::strerror(code) : nullptr;
    std::string description = Description(text ? text : "");
    return description.empty() ? "Unknown error" : description;
}

#ifdef _WIN32

std::wstring Wide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // The first call only measures and the second fills. With an explicit length no terminating
    // null is counted, so the result holds the text alone. A length of 0 is an error to the call,
    // hence the early return above.
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring ProgramFile() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(file.size());
        const DWORD length = GetModuleFileNameW(nullptr, file.data(), size);
        if (length == 0) {
            return {};
        }
        // A path that does not fit returns the full buffer size, so only a smaller length proves
        // it whole: 300 characters give 260 in the first buffer, then 300 in one of 520.
        if (length < size) {
            file.resize(length);
            return file;
        }
        file.resize(file.size() * 2); // cut short: the path is longer than the buffer
    }
}

std::string SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, so the argument is really the address of the pointer, and
    // LocalFree must follow once the text is copied. Inserts are ignored because no arguments are
    // passed for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (buffer == nullptr) {
        return {};
    }
    std::string text = Description(Utf8(std::wstring_view(buffer, length)));
    LocalFree(buffer);
    return text;
}

#endif

} // namespace

std::filesystem::path PathFromUtf8(std::string_view text) {
    // The char8_t string is what tells the path that its bytes are UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32

std::string ProgramFolder(std::string_view firstArgument) {
    std::wstring file = ProgramFile();
    if (file.empty()) {
        file = Wide(firstArgument);
    }
    const std::size_t cut = file.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::string() : Utf8(std::wstring_view(file).substr(0, cut));
}

std::vector<std::string> Arguments(int argc, char* argv[]) {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the command line cannot be split, the arguments are taken from argv as they stand.
    if (words == nullptr) {
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Utf8(words[i]));
    }
    LocalFree(words);
    return arguments;
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const wchar_t* value = _wgetenv(Wide(name).c_str());
    return value ? std::optional(Utf8(value)) : std::nullopt;
}

// Windows answers no access check on a folder beyond its being there; a
// folder that refuses the file shows when the file is written.
bool FolderTakesNewFiles(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    // FileErrorText asks this code before errno, so a stale one would describe an older failure.
    _doserrno = 0;
    return _wfopen(PathFromUtf8(path).c_str(), Wide(mode).c_str());
}

// The C runtime keeps the system's code of a failed call beside errno.
std::string FileErrorText() {
    const unsigned long code = _doserrno;
    if (code != 0) {
        std::string text = SystemErrorText(static_cast<DWORD>(code));
        if (!text.empty()) {
            return text;
        }
    }
    return CrtErrorText(errno);
}

void UseBinaryStandardStreams() {
    // Text already buffered goes out under the old mode before the switch.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

#else

// The link names the running file even when it was started through PATH or
// another link; the first argument is only the fallback.
std::string ProgramFolder(std::string_view firstArgument) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // The second call overwrites the error of the first; with no argument to try, that error stays
    // and the result is empty.
    if (error && !firstArgument.empty()) {
        program = std::filesystem::absolute(firstArgument, error);
    }
    return error ? std::string() : program.parent_path().string();
}

std::vector<std::string> Arguments(int argc, char* argv[]) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool FolderTakesNewFiles(const std::filesystem::path& folder) {
    // With an error code to fill, a folder that cannot be examined gives false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    errno = 0;
    return std::fopen(path.c_str(), mode);
}

std::string FileErrorText() {
    return CrtErrorText(errno);
}

void UseBinaryStandardStreams() {}

#endif

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool WriteStandardOutput(std::string_view text) {
    // A full count may only mean that the bytes reached the buffer, so the flush must succeed too.
    // It runs even after a short write.
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && written == text.size();
}

} // namespace halvorn::platform
