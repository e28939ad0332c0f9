// What the tests on the real LDraw library share: where its primitives are,
// skipping when they are absent, and chains of the families of the shipped
// catalogue, which lists only files of the library.
#pragma once

#include "core/ModuleRings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorn::testing {

inline const std::filesystem::path PrimitiveFolder = std::filesystem::path(HALVORN_LDRAW_DIR) / "p";

#define SKIP_WITHOUT_LIBRARY()                                                                     \
    if (!std::filesystem::is_directory(PrimitiveFolder)) {                                         \
        GTEST_SKIP() << "LDraw primitives not found at " << PrimitiveFolder                        \
                     << " (set HALVORN_LDRAW_DIR)";                                                \
    }

// A search of one family of the shipped catalogue, named as its section is.
struct FamilyRequest {
    double inner;
    double outer;
    Int16 kind;
    const char* family;
    Int16 maximum;

    // Angle 0 when the catalogue in the table has no such family.
    SearchRequest Request() const {
        return {inner, outer, kind, FamilyFromName(family), false, maximum};
    }
};

} // namespace halvorn::testing
