// The picture that --picture asks for, drawn by the window's own code in the
// picture module.
#pragma once

#include "cli/ListHost.h"
#include "cli/Request.h"

#include <string>

namespace halvorn::cli {

// Writes the picture of the solutions of --ldraw (else --text, else all) to
// the requested file with the module found from `programFolder`; the reason
// when that fails, else the empty text.
std::string WritePictureFile(const Request& request, const ListHost& host,
                             const std::string& programFolder);

} // namespace halvorn::cli
