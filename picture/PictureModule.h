// The picture module: the one part of halvorn-find that needs Qt, built as a
// library that the program opens only when a picture is asked for, so that
// every other run starts without loading the toolkit. This header is all
// that the program and the module share; it includes nothing of Qt.
#pragma once

#include "reports/PictureScene.h"

#include <string>

namespace halvorn::picture {

// The version the module was built as, which must be the program's: the
// scene passes between them as a C++ object of this very build.
using ModuleVersionFn = const char* (*)();
inline constexpr const char* ModuleVersionEntry = "halvorn_picture_module_version";

// Writes `scene` to the file `path` (PNG or SVG by its extension); `reason`
// is left empty on success, else says why the file could not be written.
using WritePictureFileFn = void (*)(const PictureScene& scene, const std::string& path,
                                    std::string& reason);
inline constexpr const char* WritePictureFileEntry = "halvorn_write_picture_file";

} // namespace halvorn::picture
