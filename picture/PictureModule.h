// The picture module: the one part of halvorn-find that needs Qt, built as a
// library that the program opens only when a picture is asked for, so that
// every other run starts without loading the toolkit. This header is all
// that the program and the module share; it includes nothing of Qt.
#pragma once

#include "reports/PictureScene.h"

#include <string>

namespace halvorn::picture {

// The version and the interface the module was built with ("3.1" and a hash
// of this header and the scene's), which must be the program's: the scene
// passes between them as a C++ object of this very build.
using ModuleStampFn = const char* (*)();
inline constexpr const char* ModuleStampEntry = "halvorn_picture_module_stamp";

// Writes `scene` to the file `path` (PNG or SVG by its extension); `reason`
// is left empty on success, else says why the file could not be written.
using WritePictureFileFn = void (*)(const PictureScene& scene, const std::string& path,
                                    std::string& reason);
inline constexpr const char* WritePictureFileEntry = "halvorn_write_picture_file";

} // namespace halvorn::picture
