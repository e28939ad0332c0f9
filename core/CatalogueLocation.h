// Which catalogue file a program reads when it is not told one.
#pragma once

#include <filesystem>

namespace halvorn {

// Halvorn.txt in the program's own folder; only when nothing of that name is
// there, the installed one under SharedDataFromPrograms, if that exists. With
// neither, the path beside the program, so that the loader's message is the
// same as for a program run from its build folder.
std::filesystem::path CataloguePathFor(const std::filesystem::path& programDirectory);

} // namespace halvorn
