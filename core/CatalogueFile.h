// The catalogue file: section lines such as "[ring4-4]" and data lines of a
// file name and two integer radii, applied over the generated defaults;
// "[centre-ring4-4]" sections hold centre pieces, from radius 0.
#pragma once

#include "core/FixedTables.h"
#include "core/Host.h"

#include <string>
#include <string_view>

namespace halvorn {

// Generates the defaults, then applies the file; problems are reported
// through the host's message box and end the reading where they occur.
// `path` is UTF-8 on every system.
void LoadShapes(const std::string& path, Host& host);
// The same reading over a catalogue held in memory, such as one built from a
// library folder.
void LoadShapesFromText(std::string_view text, Host& host);
void AddShape(std::string_view section, std::string_view name, Int16 inner, Int16 outer,
              Host& host);

} // namespace halvorn
