/*
 * Exercises the catalogue loader from raw file bytes to the tables it fills. The fixture writes a
 * test's bytes to a scratch file and passes the path to LoadShapes; results are then read from the
 * global Shapes and ShapeCounts tables and from the messages the recording host collected. Both
 * tables are indexed from one by kind (1 ring, 2 cone) and angle (1 to 6). Each load starts again
 * from the generated defaults, so loads can follow one another, while recorded messages have to be
 * cleared by the test itself.
 */
#include "core/ModuleRings.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHost;
using Message = RecordingHost::Message;

// The reader's line limit in bytes, line end not counted.
constexpr std::size_t LongestLine = 1048576;

class CatalogueFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testing::MakeScratchFolder("halvorn-catalogue"); }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& bytes) {
        const fs::path path = folder_ / "Halvorn.txt";
        // Binary mode keeps the CR and LF bytes as given. The temporary stream closes at the end
        // of this statement, so the file is complete before its path is handed on, and a second
        // call truncates what the first one wrote.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    void Load(const std::string& bytes) { LoadShapes(Write(bytes), host); }

    static void ExpectDefault(int kind, int angle, int slot) {
        const ShapeRecord& record = Shapes[kind][angle][slot];
        EXPECT_TRUE(record.IsNew) << kind << "/" << angle << "/" << slot;
        // The marker starts at offset 13 whatever the length of the name: "1-4con3" has 7
        // characters, so 7 + 4 for ".dat" + 2 blanks = 13, and ">NEW<" fills the field to 18. The
        // unsigned subtraction needs a name of at most 9 characters.
        EXPECT_EQ(record.Name.View(),
                  FixedName(DefaultShapeName(kind, angle, slot) + ".dat" +
                            std::string(9 - DefaultShapeName(kind, angle, slot).size(), ' ') +
                            ">NEW<")
                      .View());
    }
    static void ExpectOnlyDefaults() {
        for (int kind = 1; kind <= 2; ++kind) {
            for (int angle = 1; angle <= 6; ++angle) {
                EXPECT_EQ(ShapeCounts[kind][angle], 50);
                for (int slot = 1; slot <= 50; ++slot) {
                    ExpectDefault(kind, angle, slot);
                }
            }
        }
    }

    fs::path folder_;
    RecordingHost host;
};

TEST_F(CatalogueFileTest, SlotsUpToFiftyReplaceDefaultsAndLargerRadiiAreAppended) {
    // Radius 66 is above 50, so its entry takes the next free slot, 51, while radii 1, 10 and 3
    // are themselves the slot numbers.
    Load("[ring4-4]\r\n"
         "4-4ring1.dat 1 2\r\n"
         "4-4rin10.dat   10   11\r\n"
         "4-4rin66.dat 66 67\r\n"
         "\r\n"
         "[Cone1-4]\r\n"
         "1-4CON3.DAT 3 4\r\n"
         "[edges]\r\n"
         "edge.dat 1 2\r\n");
    EXPECT_TRUE(host.messages.empty());
    struct Expected {
        int kind, angle, slot;
        const char* name;
        int inner, outer;
    };
    for (const Expected& e : {Expected{1, 6, 1, "4-4ring1.dat", 1, 2},
                              {1, 6, 10, "4-4rin10.dat", 10, 11},
                              {1, 6, 51, "4-4rin66.dat", 66, 67},
                              {2, 2, 3, "1-4con3.dat", 3, 4}}) {
        const ShapeRecord& record = Shapes[e.kind][e.angle][e.slot];
        EXPECT_EQ(record.Name.View(), FixedName(e.name).View());
        EXPECT_FALSE(record.IsNew);
        EXPECT_EQ(record.Inner, e.inner);
        EXPECT_EQ(record.Outer, e.outer);
    }
    EXPECT_EQ(ShapeCounts[1][6], 51);
    EXPECT_EQ(ShapeCounts[2][2], 50);
    ExpectDefault(1, 6, 2);
    // The cone section came just before "[edges]", so an untouched slot 1 shows that the unknown
    // section also ended the selection of the one before it.
    ExpectDefault(2, 2, 1);
    ExpectDefault(1, 1, 1); // "[edges]" selected nothing
}

TEST_F(CatalogueFileTest, SectionsAreReadCaseBlindAndOnlyTheSixFractionsSelect) {
    // The lines ahead of the last one use different radii, 1 to 6, so an entry stored under the
    // wrong section would show up in a slot of its own.
    Load("4-4ring1.dat 1 9\n"      // before any section
         "[ring 4-4]\nx.dat 2 9\n" // a blank before the fraction
         "[ring5-8]\nx.dat 3 9\n"
         "[RING4-4]\nA.DAT 4 9\n"
         "  [cone3-8]  \nb.dat 5 9\n"
         "[cone2-4\nc.dat 6 9\n" // the closing bracket is not checked
         "[ring4-4]\n4-4Ring1.DAT  1  2  trailing words\n");
    EXPECT_TRUE(host.messages.empty());
    ExpectDefault(1, 6, 2);
    ExpectDefault(1, 6, 3);
    EXPECT_EQ(Shapes[1][6][4].Name.View(), FixedName("a.dat").View());
    EXPECT_EQ(Shapes[2][3][5].Name.View(), FixedName("b.dat").View());
    EXPECT_EQ(Shapes[2][4][6].Name.View(), FixedName("c.dat").View());
    EXPECT_EQ(Shapes[1][6][1].Name.View(), FixedName("4-4ring1.dat").View());
    EXPECT_EQ(Shapes[1][6][1].Outer, 2);
}

TEST_F(CatalogueFileTest, RadiusFieldsRoundHalvesToEvenAndReadLeadingNumbers) {
    Load("[ring1-8]\n"
         "half.dat 2.5 8\n"    // inner 2
         "up.dat 3.5 3.5\n"    // inner 4, outer 4
         "trail.dat 7abc -2\n" // inner 7, outer -2 stored as read
         "late.dat 2 0\n"      // the later line of radius 2 wins
         "a-name-longer-than-eighteen.dat 9 10\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Shapes[1][1][2].Name.View(), FixedName("late.dat").View());
    EXPECT_EQ(Shapes[1][1][2].Outer, 0);
    EXPECT_EQ(Shapes[1][1][4].Outer, 4);
    EXPECT_EQ(Shapes[1][1][7].Outer, -2);
    EXPECT_EQ(Shapes[1][1][9].Name.View(), "a-name-longer-than");
    // Slot 3 stays free because 2.5 goes down to 2 and 3.5 up to 4; rounding halves up or cutting
    // off the fraction would have filled it.
    ExpectDefault(1, 1, 3);
}

struct RefusalCase {
    const char* lines;
    const char* message;
};

TEST_F(CatalogueFileTest, ARefusedEntryEndsTheLoadingAndKeepsWhatCameBefore) {
    // Every case puts radius 5 ahead of the bad line and radius 7 after it. A missing or
    // non-numeric field reads as 0, 0.4 rounds to 0, and a tab does not separate fields, so the
    // tabbed line yields radius 0 and not 7.
    const RefusalCase cases[] = {
        {"[ring4-4]\nfirst.dat 5 6\nnonumbers.dat\nafter.dat 7 8\n",
         "Sorry, radius (0) cannot be zero or negative."},
        {"[ring4-4]\nfirst.dat 5 6\nsmall.dat 0.4 2\nafter.dat 7 8\n",
         "Sorry, radius (0) cannot be zero or negative."},
        {"[ring4-4]\nfirst.dat 5 6\nneg.dat -3 2\nafter.dat 7 8\n",
         "Sorry, radius (-3) cannot be zero or negative."},
        {"[ring4-4]\nfirst.dat 5 6\nletters.dat abc 2\nafter.dat 7 8\n",
         "Sorry, radius (0) cannot be zero or negative."},
        {"[ring4-4]\nfirst.dat 5 6\ntabs.dat\t7\t8\nafter.dat 7 8\n",
         "Sorry, radius (0) cannot be zero or negative."},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        Load(c.lines);
        EXPECT_EQ(host.messages, (std::vector<Message>{{c.message, "Warning"}})) << c.lines;
        EXPECT_EQ(Shapes[1][6][5].Name.View(), FixedName("first.dat").View());
        ExpectDefault(1, 6, 7);
    }
}

TEST_F(CatalogueFileTest, AnOutOfRangeRadiusIsAReadErrorEvenUnderAnIgnoredSection) {
    // Under "[edges]" nothing is stored, yet the fields are still converted, so a number outside
    // the signed 16-bit range of -32768 to 32767 ends the load there as well. The second case has
    // its bad number in the outer field.
    for (const char* lines :
         {"[ring4-4]\nfirst.dat 5 6\nbig.dat 40000 2\nafter.dat 7 8\n",
          "[ring4-4]\nfirst.dat 5 6\n[edges]\nbig.dat 1 -40000\n[ring4-4]\nafter.dat 7 8\n"}) {
        host.messages.clear();
        Load(lines);
        ASSERT_EQ(host.messages.size(), 1u) << lines;
        EXPECT_EQ(host.messages[0].title, "Error");
        EXPECT_TRUE(host.messages[0].text.starts_with("Error during file read: "));
        EXPECT_TRUE(host.messages[0].text.ends_with("."));
        EXPECT_EQ(Shapes[1][6][5].Name.View(), FixedName("first.dat").View());
        ExpectDefault(1, 6, 7);
    }
}

TEST_F(CatalogueFileTest, TheFourHundredFiftyFirstAppendedEntryIsRefused) {
    std::string lines = "[cone1-8]\n";
    // The radii run from 51 to 501. With 50 defaults in place, i = 0 takes slot 51 and i = 449
    // takes slot 500, which leaves i = 450 to be refused.
    for (int i = 0; i < 451; ++i) {
        lines += "big" + std::to_string(i) + ".dat " + std::to_string(51 + i) + " 1\n";
    }
    lines += "small.dat 3 4\n";
    Load(lines);
    EXPECT_EQ(host.messages,
              (std::vector<Message>{{"Sorry, maximum number of 500 shapes reached.", "Warning"}}));
    EXPECT_EQ(ShapeCounts[2][1], 500);
    EXPECT_EQ(Shapes[2][1][51].Inner, 51);
    EXPECT_EQ(Shapes[2][1][500].Name.View(), FixedName("big449.dat").View());
    ExpectDefault(2, 1, 3);
}

TEST_F(CatalogueFileTest, LineEndsOfEveryKindEndALine) {
    // A lone CR, a CR LF pair, a lone LF and the end of the file each close one line here.
    Load("[ring4-4]\r4-4ring1.dat 1 2\r\n4-4ring2.dat 2 3\n4-4ring3.dat 3 4");
    EXPECT_TRUE(host.messages.empty());
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_FALSE(Shapes[1][6][slot].IsNew) << slot;
    }
    ExpectDefault(1, 6, 4);
}

TEST_F(CatalogueFileTest, AMissingFileOrAFolderLeavesTheDefaultsAfterOneMessage) {
    for (const std::string& path : {(folder_ / "absent.txt").string(), folder_.string()}) {
        host.messages.clear();
        LoadShapes(path, host);
        ASSERT_EQ(host.messages.size(), 1u) << path;
        EXPECT_EQ(host.messages[0].title, "Error");
        EXPECT_TRUE(host.messages[0].text.starts_with("Error during file read: "))
            << host.messages[0].text;
        ExpectOnlyDefaults();
    }
}

TEST_F(CatalogueFileTest, HostileFilesLoadWithoutHarm) {
    std::mt19937 random(20261222);
    std::string noise(1 << 16, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    std::string ignored;
    for (int i = 0; i < 1000000; ++i) {
        ignored += "x\n";
    }
    // The explicit length of 18 keeps the zero bytes, which would otherwise end the literal: 10
    // for the section line, 3 zero bytes and 5 for the rest.
    const std::string cases[] = {
        "", std::string("[ring4-4]\n\0\0\0 1 2\n", 18), noise, ignored, "\xC3\x84RING.DAT 5 6\n",
    };
    for (const auto& bytes : cases) {
        host.messages.clear();
        Load(bytes);
        EXPECT_LE(host.messages.size(), 1u);
        for (int kind = 1; kind <= 2; ++kind) {
            for (int angle = 1; angle <= 6; ++angle) {
                EXPECT_GE(ShapeCounts[kind][angle], 50);
                EXPECT_LE(ShapeCounts[kind][angle], 500);
                for (int slot = 1; slot <= ShapeCounts[kind][angle]; ++slot) {
                    EXPECT_GE(Shapes[kind][angle][slot].Inner, 1);
                }
            }
        }
    }

    // The longest line the reader takes: a name of over a million bytes.
    const std::string longName(LongestLine - 4, 'n');
    // The name has 1048572 bytes and " 3 4" adds 4, which makes exactly 1048576; the CR LF is not
    // counted.
    Load("[ring4-4]\n" + longName + " 3 4\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Shapes[1][6][3].Name.View(), std::string(18, 'n'));
}

TEST_F(CatalogueFileTest, ALineBeyondTheLimitIsAReadErrorThatKeepsTheLinesBefore) {
    const std::string tooLong(LongestLine + 1, '7');
    // The cases differ in their line ends: LF, CR LF and lone CR. A CR LF pair counts once, and
    // the empty line in the second case counts too, which makes its long line number 4. The third
    // file stops without a line end.
    const std::string cases[] = {
        "[ring4-4]\nfirst.dat 5 6\n" + tooLong + "\nafter.dat 7 8\n",
        "[ring4-4]\r\nfirst.dat 5 6\r\n\r\nlong.dat " + tooLong + "\r\nafter.dat 7 8\r\n",
        "[ring4-4]\rfirst.dat 5 6\r" + tooLong,
    };
    const char* expected[] = {
        "Error during file read: line 3 is longer than 1048576 bytes.",
        "Error during file read: line 4 is longer than 1048576 bytes.",
        "Error during file read: line 3 is longer than 1048576 bytes.",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        host.messages.clear();
        Load(cases[i]);
        EXPECT_EQ(host.messages, (std::vector<Message>{{expected[i], "Error"}})) << i;
        EXPECT_EQ(Shapes[1][6][5].Name.View(), FixedName("first.dat").View()) << i;
        ExpectDefault(1, 6, 7);
    }
}

TEST_F(CatalogueFileTest, AnEndlessFileEndsWithTheLineLimitMessage) {
    if (!fs::exists("/dev/zero")) {
        GTEST_SKIP() << "no /dev/zero here";
    }
    // The device yields zero bytes without a line end or an end of file, so the load returns only
    // because the reader stops at the limit.
    LoadShapes("/dev/zero", host);
    EXPECT_EQ(host.messages,
              (std::vector<Message>{
                  {"Error during file read: line 1 is longer than 1048576 bytes.", "Error"}}));
    ExpectOnlyDefaults();
}

TEST_F(CatalogueFileTest, AByteOrderMarkIsSkippedAtTheStartOfTheFileOnly) {
    const std::string mark = "\xEF\xBB\xBF";
    Load(mark + "[ring4-4]\r\n4-4ring1.dat 1 2\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Shapes[1][6][1].Name.View(), FixedName("4-4ring1.dat").View());
    EXPECT_FALSE(Shapes[1][6][1].IsNew);

    // Elsewhere the three bytes are ordinary text: a section line that
    // starts with them is a data line, and a name keeps them.
    const std::vector<Message> refused{
        {"Sorry, radius (0) cannot be zero or negative.", "Warning"}};
    // The marked line does not begin with a bracket, so it is read as an entry without numbers
    // under ring 4-4, and radius 0 is refused.
    Load("[ring4-4]\n4-4ring2.dat 2 3\n" + mark + "[cone1-8]\n");
    EXPECT_EQ(host.messages, refused);
    EXPECT_EQ(Shapes[1][6][2].Name.View(), FixedName("4-4ring2.dat").View());

    host.messages.clear();
    Load(mark + "\n" + "[ring4-4]\n" + mark + "x.dat 3 4\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Shapes[1][6][3].Name.View(), FixedName(mark + "x.dat").View());

    host.messages.clear();
    // Only one mark is skipped. The second turns the section line into a data line with no section
    // selected, which is ignored without a message, and so is the entry after it.
    Load(mark + mark + "[ring4-4]\n4-4ring1.dat 1 2\n");
    EXPECT_TRUE(host.messages.empty());
    ExpectDefault(1, 6, 1);
}

TEST_F(CatalogueFileTest, TheShippedCatalogueLoadsWithoutAMessage) {
    LoadShapes(HALVORN_SHIPPED_CATALOGUE, host);
    EXPECT_TRUE(host.messages.empty());

    // Count what the file implies: defaults 50, plus one per entry above 50.
    std::ifstream file(HALVORN_SHIPPED_CATALOGUE);
    ASSERT_TRUE(file);
    OneBased<OneBased<int, AngleCount>, KindCount> expected;
    expected.Fill({});
    int kind = 0, angle = 0, official = 0;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            kind = line.starts_with("[ring") ? 1 : 2;
            // Both "[ring" and "[cone" are 5 characters long, so the next 3 are the fraction:
            // "[ring4-4]" gives "4-4". A section such as "[cone48\4-4]" gives "48\" and so angle
            // 0.
            angle = AngleFromName(line.substr(5, 3));
            continue;
        }
        if (angle == 0) {
            continue; // a family beyond the six fractions, which this count leaves out
        }
        const auto space = line.find(' ');
        const int inner = std::stoi(line.substr(space));
        ++official;
        // An entry above 50 is looked up in the next appended slot: the first one raises its count
        // to 1 and is expected in slot 51. Smaller radii are their own slot, so the check relies
        // on the file giving each of them once per section, with names in lower case.
        EXPECT_EQ(
            Shapes[kind][angle][inner > 50 ? 50 + ++expected[kind][angle] : inner].Name.View(),
            FixedName(line.substr(0, space)).View());
    }
    EXPECT_GT(official, 250);
    for (int k = 1; k <= 2; ++k) {
        for (int a = 1; a <= 6; ++a) {
            EXPECT_EQ(ShapeCounts[k][a], 50 + expected[k][a]);
        }
    }
    EXPECT_EQ(Shapes[1][6][1].Name.View(), FixedName("4-4ring1.dat").View());
    EXPECT_FALSE(Shapes[1][6][1].IsNew);
}

} // namespace
} // namespace halvorn
