// Feeds arbitrary bytes to the catalogue file reader as the whole file.
#include "FuzzCheck.h"
#include "core/ModuleRings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace halvorn;

// Counts the messages that a load shows, so that the target can hold it to one; a title other than
// the two expected stops the run at once.
class CountingHost : public SilentHost {
public:
    int messages = 0;
    void ShowMessage(std::string_view, std::string_view title) override {
        FUZZ_CHECK(title == "Warning" || title == "Error");
        ++messages;
    }
};

// One file per fuzzing process, so that parallel workers do not meet.
const std::string& ScratchFile() {
    // Built on the first call and kept, so every input of a process overwrites the same file, and
    // the reference returned stays valid.
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("halvorn-fuzz-catalogue-" + std::to_string(getpid()) + ".txt"))
            .string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The block ends the stream's life, which flushes and closes the file before LoadShapes
        // reads it; truncating drops what a longer earlier input left.
        std::ofstream file(ScratchFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CountingHost host;
    LoadShapes(ScratchFile(), host);
    FUZZ_CHECK(host.messages <= 1);
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            const int count = ShapeCounts[kind][angle];
            // Holds for an empty or malformed file too: these families never shrink below their
            // default slots.
            FUZZ_CHECK(count >= DefaultShapes && count <= MaxShapes);
            for (int slot = 1; slot <= count; ++slot) {
                const ShapeRecord& record = Shapes[kind][angle][slot];
                FUZZ_CHECK(record.Inner >= 1);
                FUZZ_CHECK(record.Name.View().size() == NameWidth);
                // A default slot is tied to its inner radius, so slot 1 holds inner radius 1;
                // later slots may hold any from 1 up.
                FUZZ_CHECK(slot > DefaultShapes || record.Inner == slot);
            }
        }
        // The other families hold what the file stored, around empty slots.
        for (int family = AngleCount + 1; family <= FamilyCount; ++family) {
            const int count = ShapeCounts[kind][family];
            FUZZ_CHECK(count == 0 || (count >= DefaultShapes && count <= MaxShapes));
            FUZZ_CHECK(IsFamilyName(FamilyName(family)));
            for (int slot = 1; slot <= count; ++slot) {
                const ShapeRecord& record = Shapes[kind][family][slot];
                FUZZ_CHECK(!record.IsNew);
                // An inner radius up to DefaultShapes may stand only in the slot of its own
                // number, which otherwise stays empty; larger ones come after.
                FUZZ_CHECK(slot > DefaultShapes ? record.Inner > DefaultShapes
                                                : IsEmptySlot(record) || record.Inner == slot);
            }
        }
    }
    FUZZ_CHECK(FamilyCount >= AngleCount && FamilyCount <= MaxFamilies);
    return 0;
}
