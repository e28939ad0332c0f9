// Reads a written catalogue back with the program's own catalogue reader and
// checks that every family, entry and centre piece lands where it was
// written, and nothing else.
#pragma once

#include "builder/LibraryScan.h"
#include "builder/PrimitiveName.h"
#include "core/ModuleRings.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace halvorn::builder {

// Checks that a catalogue survives a round trip: ExpectReadsBack renders the families with
// CatalogueText, loads that text with the program's reader and compares the reader's tables with
// what was written. The two section checks read those shared tables, so they mean something only
// after the load. They stop when the family is lost or when a count that bounds the slots they
// read is wrong. At the end the family count and the sections that were not written are checked,
// so extra content fails too.
inline std::string Show(const ShapeRecord& record) {
    return "\"" + record.Name.Text() + "\" " + std::to_string(record.Inner) + " " +
           std::to_string(record.Outer) + (record.IsNew ? " new" : "");
}

// The slots one written section fills: the inner radii 1 to 50 by radius
// (a later line of the same radius replacing the earlier), the larger ones
// from slot 51 on, in order.
inline void ExpectSectionReadBack(const FamilyEntries& written) {
    const std::string name = written.family.Name();
    const Int16 family = FamilyFromName(name);
    // Stops here because the number indexes every table below. An ASSERT returns only from this
    // helper, so ExpectReadsBack still goes on with its other checks.
    ASSERT_NE(family, 0) << "the reader lost the family " << name;
    const Int16 kind = written.family.kind == KindRing ? KindRing : KindCone;
    std::map<int, const LibraryEntry*> byRadius;
    std::vector<const LibraryEntry*> beyond;
    for (const LibraryEntry& entry : written.entries) {
        if (entry.inner <= DefaultShapes) {
            // Assignment, not insert, so the last entry of a radius stays: after 2-4rin5.dat 5 6
            // and 2-4ring5.dat 5 6, slot 5 expects the second.
            byRadius[entry.inner] = &entry;
        } else {
            beyond.push_back(&entry);
        }
    }
    // Must be fatal: the loop runs to this count and indexes beyond with it, so a count too high
    // would read past its end. With 50 default slots and two larger radii it is 52.
    ASSERT_EQ(ShapeCounts[kind][family], DefaultShapes + static_cast<int>(beyond.size())) << name;
    for (int slot = 1; slot <= ShapeCounts[kind][family]; ++slot) {
        const ShapeRecord& read = Shapes[kind][family][slot];
        const auto at = byRadius.find(slot);
        // Slot 51 takes beyond[0] and slot 52 beyond[1], whatever their radii; lower slots are
        // looked up by radius, and a gap gives a null pointer.
        const LibraryEntry* expected =
            slot > DefaultShapes   ? beyond[static_cast<std::size_t>(slot - DefaultShapes - 1)]
            : at != byRadius.end() ? at->second
                                   : nullptr;
        if (expected != nullptr) {
            const ShapeRecord want{FixedName(expected->name), false,
                                   static_cast<Int16>(expected->inner),
                                   static_cast<Int16>(expected->outer)};
            EXPECT_TRUE(read.Name == want.Name && !read.IsNew && read.Inner == want.Inner &&
                        read.Outer == want.Outer)
                << name << " slot " << slot << ": read " << Show(read) << ", written "
                << Show(want);
        } else if (family <= AngleCount) {
            // A gap in a fixed family holds a generated shape, marked new; a family added by the
            // catalogue leaves it empty.
            EXPECT_TRUE(read.IsNew) << name << " slot " << slot << ": " << Show(read);
        } else {
            EXPECT_TRUE(IsEmptySlot(read)) << name << " slot " << slot << ": " << Show(read);
        }
    }
}

// The centre pieces of one written family, in order; a family of the six
// without any keeps its generated one.
inline void ExpectCentreReadBack(const FamilyEntries& written) {
    const std::string name = written.family.Name();
    const Int16 family = FamilyFromName(name);
    ASSERT_NE(family, 0) << "the reader lost the family " << name;
    const Int16 kind = written.family.kind == KindRing ? KindRing : KindCone;
    if (written.centre.empty()) {
        if (family <= AngleCount) {
            ASSERT_EQ(CentreCounts[kind][family], 1) << name;
            EXPECT_TRUE(CentrePieces[kind][family][1].IsNew) << name;
        } else {
            EXPECT_EQ(CentreCounts[kind][family], 0) << name;
        }
        return;
    }
    ASSERT_EQ(CentreCounts[kind][family], static_cast<int>(written.centre.size())) << name;
    for (int slot = 1; slot <= CentreCounts[kind][family]; ++slot) {
        const LibraryEntry& entry = written.centre[static_cast<std::size_t>(slot - 1)];
        const ShapeRecord& read = CentrePieces[kind][family][slot];
        EXPECT_TRUE(read.Name == FixedName(entry.name) && !read.IsNew && read.Inner == 0 &&
                    read.Outer == entry.outer)
            << name << " centre piece " << slot << ": read " << Show(read) << ", written "
            << entry.name << " 0 " << entry.outer;
    }
}

inline void ExpectReadsBack(const std::vector<FamilyEntries>& families) {
    halvorn::testing::RecordingHost host;
    LoadShapesFromText(CatalogueText(families), host);
    for (const auto& message : host.messages) {
        ADD_FAILURE() << "the reader says: " << message.text;
    }
    std::set<std::string> added;
    // Keyed by kind as well as name, since a family may have a ring section and no cone section.
    std::set<std::pair<Int16, std::string>> sections;
    std::set<std::pair<Int16, std::string>> centres;
    for (const FamilyEntries& written : families) {
        ExpectCentreReadBack(written);
        if (!written.centre.empty()) {
            centres.insert(
                {written.family.kind == KindRing ? KindRing : KindCone, written.family.Name()});
        }
        if (written.entries.empty()) {
            continue;
        }
        ExpectSectionReadBack(written);
        const std::string name = written.family.Name();
        sections.insert({written.family.kind == KindRing ? KindRing : KindCone, name});
        // Only names outside the fixed angles add a family, and the set counts 48\4-4 once even
        // when it has both a ring and a cone section.
        if (AngleFromName(name) == 0) {
            added.insert(name);
        }
    }
    EXPECT_EQ(FamilyCount, AngleCount + static_cast<int>(added.size()));
    for (int family = AngleCount + 1; family <= FamilyCount; ++family) {
        for (const Int16 kind : {KindRing, KindCone}) {
            if (!sections.contains({kind, FamilyName(family)})) {
                EXPECT_EQ(ShapeCounts[kind][family], 0) << FamilyName(family);
            }
            if (!centres.contains({kind, FamilyName(family)})) {
                EXPECT_EQ(CentreCounts[kind][family], 0) << FamilyName(family);
            }
        }
    }
}

} // namespace halvorn::builder
