/*
 * Finds the picture module on disk, loads it and hands out its drawing function, or a message
 * saying why it cannot be used. OpenPictureModule looks in two folders and passes the first file
 * found to Open, which accepts it only if both entries are there and its stamp equals this
 * program's. The platform differences stay inside OpenLibrary and Entry. The module is not
 * unloaded again, so the function pointer stays valid.
 */
#include "cli/PictureModuleLoader.h"

#include "core/Platform.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace halvorn::cli {

namespace {

using Path = std::filesystem::path;

#if defined(_WIN32)
void* OpenLibrary(const Path& file, std::string& error) {
    HMODULE module = LoadLibraryW(file.c_str());
    if (module == nullptr) {
        error = "it cannot be loaded (system error " + std::to_string(GetLastError()) + ")";
    }
    return reinterpret_cast<void*>(module);
}
void* Entry(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
#else
void* OpenLibrary(const Path& file, std::string& error) {
    // RTLD_NOW makes an unresolved function fail here, with a reason to report, instead of at its
    // first call; RTLD_LOCAL keeps the module's symbols from serving libraries loaded later.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        // Fetched once and kept, because dlerror clears its message when read and a second call
        // would return null.
        const char* reason = dlerror();
        error = reason ? reason : "it cannot be loaded";
        // The loader names the file first, which the message does already.
        const std::string named = file.string() + ": ";
        if (error.starts_with(named)) {
            error.erase(0, named.size());
        }
    }
    return module;
}
void* Entry(void* module, const char* name) {
    return dlsym(module, name);
}
#endif

// The cast checks nothing: Function must match the entry's real signature. A missing entry stays
// null for the caller to test.
template <typename Function> Function EntryAs(void* module, const char* name) {
    return reinterpret_cast<Function>(Entry(module, name));
}

std::vector<Path> Candidates(const std::string& programFolder) {
    const Path folder = platform::PathFromUtf8(programFolder);
    const Path name = platform::PathFromUtf8(HALVORN_PICTURE_MODULE_NAME);
    return {folder / name,
            folder / platform::PathFromUtf8(HALVORN_PICTURE_MODULE_FROM_PROGRAMS) / name};
}

PictureModuleEntry Open(const Path& file) {
    PictureModuleEntry entry;
    const std::string named = "the picture module " + platform::Utf8FromPath(file);
    void* module = OpenLibrary(file, entry.error);
    if (module == nullptr) {
        entry.error = named + ": " + entry.error;
        return entry;
    }
    const auto stamp = EntryAs<picture::ModuleStampFn>(module, picture::ModuleStampEntry);
    const auto write = EntryAs<picture::WritePictureFileFn>(module, picture::WritePictureFileEntry);
    // Both pointers are tested before stamp is called, and write is stored only after the stamps
    // agree, so a non-null write means a matching module.
    if (stamp == nullptr || write == nullptr) {
        entry.error = named + " lacks its entries";
    } else if (std::string_view(stamp()) != HALVORN_PICTURE_STAMP) {
        entry.error =
            named + " was built as " + stamp() + ", this program as " + HALVORN_PICTURE_STAMP;
    } else {
        entry.write = write;
    }
    return entry;
}

} // namespace

PictureModuleEntry OpenPictureModule(const std::string& programFolder) {
    // Runs once per process: later calls get the first result, a failure included, whatever folder
    // they pass.
    static const PictureModuleEntry opened = [&programFolder] {
        const std::vector<Path> candidates = Candidates(programFolder);
        for (const Path& file : candidates) {
            std::error_code error;
            // With the error code, a path that cannot be examined counts as absent instead of
            // throwing. The first existing file settles the matter, even if it then fails to open.
            if (std::filesystem::exists(file, error)) {
                return Open(file);
            }
        }
        return PictureModuleEntry{
            nullptr, "the picture module is neither in " +
                         platform::Utf8FromPath(candidates[0].parent_path()) + " nor in " +
                         platform::Utf8FromPath(candidates[1].parent_path().lexically_normal())};
    }();
    return opened;
}

} // namespace halvorn::cli
