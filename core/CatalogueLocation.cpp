#include "core/CatalogueLocation.h"

#include "core/BuildInfo.h"

#include <system_error>

namespace halvorn {

namespace {

constexpr const char* CatalogueName = "Halvorn.txt";

// An entry that cannot be looked at (a folder without search permission)
// still counts as there: the loader then reports that it cannot read it.
bool IsAbsent(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

} // namespace

std::filesystem::path CataloguePathFor(const std::filesystem::path& programDirectory) {
    const std::filesystem::path beside = programDirectory / CatalogueName;
    if (!IsAbsent(beside)) {
        return beside;
    }
    const std::filesystem::path shared =
        programDirectory / std::filesystem::path(SharedDataFromPrograms) / CatalogueName;
    std::error_code error;
    return std::filesystem::exists(shared, error) ? shared : beside;
}

} // namespace halvorn
