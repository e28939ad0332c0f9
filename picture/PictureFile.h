// The picture written to a file, PNG or SVG by the file's extension.
#pragma once

#include "picture/PictureLayout.h"

#include <string>

namespace halvorn::picture {

// The width the picture files are laid out at, in pixels.
inline constexpr int FileWidth = 640;

// Writes `scene` to `path`; false when the file cannot be written or its
// extension names neither format.
bool WritePicture(const PictureScene& scene, const std::string& path, const PictureFonts& fonts);

} // namespace halvorn::picture
