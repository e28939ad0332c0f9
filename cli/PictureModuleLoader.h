// Finds and opens the picture module, which holds all of halvorn-find that
// needs Qt: beside the program (the build's layout), else where an install
// puts it relative to the program's folder.
#pragma once

#include "picture/PictureModule.h"

#include <string>

namespace halvorn::cli {

struct PictureModuleEntry {
    // Null when the module cannot be used; `error` then says why.
    picture::WritePictureFileFn write = nullptr;
    std::string error;
};

// The module is opened once and stays open until the program ends, since Qt
// cannot be unloaded.
PictureModuleEntry OpenPictureModule(const std::string& programFolder);

} // namespace halvorn::cli
