// The file of a ring, cone, disc or edge primitive as the library keeps
// them: its header, then its geometry.
#pragma once

#include "builder/PrimitiveShape.h"

#include <string>

namespace halvorn::builder {

// The whole file, CR LF line ends. Every point of the circle is the unit
// circle's point rounded to 4 decimals, then scaled by the radius, so that a
// new primitive meets the library's primitives of the same radius exactly.
std::string PrimitiveFileText(const PrimitiveShape& shape);

// Its title line without the leading "0 ": "Ring  4 x 1.0", "Hi-Res Cone 37 x 0.25".
std::string PrimitiveTitle(const PrimitiveShape& shape);

} // namespace halvorn::builder
