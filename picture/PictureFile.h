// The picture written to a file, PNG or SVG by the file's extension.
#pragma once

#include "picture/PictureLayout.h"

#include <string>

namespace halvorn::picture {

// The width the picture files are laid out at, in pixels.
inline constexpr int FileWidth = 640;

// Writes `scene` to `path`: the empty text when the whole picture was
// written, else the reason. A regular file (or a new one) is written under a
// temporary name beside it and takes its place only when complete, so that a
// failure leaves what was there; anything else, such as a FIFO, is written
// directly and judged by its writes.
std::string WritePicture(const PictureScene& scene, const std::string& path,
                         const PictureFonts& fonts);

} // namespace halvorn::picture
