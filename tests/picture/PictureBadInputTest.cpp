// Odd parameters, extreme radii and the largest tables: the picture is
// always drawn, says in a short note what it cannot show, and stays within
// its memory bound.
#include "tests/picture/PictureTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// Scans row by row and stops at the first hit. QImage::pixel returns an opaque alpha byte that the
// mask removes, so colour must come without alpha bits or nothing can match. The match is exact: a
// blended edge pixel does not count.
bool Shows(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) == colour) {
                return true;
            }
        }
    }
    return false;
}

// Matches part anywhere inside a single note, so a caller can quote just the telling words. No
// notes at all gives false.
bool Notes(const std::vector<std::string>& notes, std::string_view part) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& note) {
        return note.find(part) != std::string::npos;
    });
}

// The height stays text because it goes into the parameters as typed, which allows an empty field
// and numbers beyond the range.
struct HeightCase {
    std::string height;
    std::string sceneNote;    // empty: none expected
    std::string solutionNote; // for the cones
};

TEST(PictureBadInputTest, EveryHeightStillDrawsRingsAndCones) {
    const std::vector<HeightCase> cases = {
        {"0", "", "no height"},
        {"", "", "no height"},
        {"-5", "", ""},
        {"40000", "beyond -32768..32767; the LDraw code uses 32767", ""},
        {"-40000", "the LDraw code uses -32768", ""},
        {"1e300", "the LDraw code uses 32767", ""},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE("Height \"" + c.height + "\"");
        // The order matters below: solutions[0] is the cone chain and solutions[1] the ring chain.
        StoreSolutions({ConeChain, RingChain});
        const Rendered picture(CheckedScene(Parameters(Axis::Y, c.height), AngleFromName("4-4")));
        const PictureScene& scene = picture.scene;
        ASSERT_EQ(scene.solutions.size(), 2u);
        // Comparing two truth values checks both directions: a range note has to appear for 40000
        // and has to stay away for -5.
        EXPECT_EQ(Notes(scene.notes, "beyond") || Notes(scene.notes, "uses"), !c.sceneNote.empty());
        // An empty text is found in every string, so searching for it would prove nothing.
        if (!c.sceneNote.empty()) {
            EXPECT_TRUE(Notes(scene.notes, c.sceneNote));
        }
        EXPECT_EQ(Notes(scene.solutions[0].notes, "no height"), !c.solutionNote.empty());
        // A missing height concerns the cones alone; the rings stay without a note even at "0".
        EXPECT_TRUE(scene.solutions[1].notes.empty());
        for (const int slot : {1, 2}) {
            EXPECT_TRUE(Shows(picture.image, Colour(slot))) << "slot " << slot;
        }
    }
}

// The radii themselves fit a double at both scales, but their squares do not: 3e300 squared
// overflows to infinity and 1e-300 squared becomes zero. Drawing therefore cannot depend on
// squared radii.
TEST(PictureBadInputTest, RadiiAtTheEndsOfTheNumberRangeAreDrawn) {
    for (const double scale : {1e-300, 1e300}) {
        SCOPED_TRACE(scale);
        StoreSolutions({{{"4-4ring1.dat", 1, 2, scale}, {"4-4ring2.dat", 2, 3, scale}},
                        {{"4-4con1.dat", 1, 2, scale}, {"4-4con2.dat", 2, 3, scale}}});
        const Rendered picture(CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("1-4")));
        const picture::FigureFrame& ring = picture.layout.Solutions()[0].ring;
        // 1.5 is the middle of the band from 1 to 2, and 0.7 radians is about 40 degrees, well
        // inside the quarter. ToPixel takes the figure's own units, so the sample point is scaled
        // too.
        EXPECT_EQ(
            picture.At(ring.ToPixel(1.5 * scale * std::cos(0.7), 1.5 * scale * std::sin(0.7))),
            Colour(1));
        EXPECT_EQ(
            picture.At(ring.ToPixel(2.5 * scale * std::cos(0.7), 2.5 * scale * std::sin(0.7))),
            Colour(2));
        EXPECT_TRUE(Shows(picture.image, Colour(1)));
        // At 1e300 a pixel covers a huge length, so the pixels per unit are tiny but must not
        // collapse to zero.
        EXPECT_TRUE(picture.layout.Solutions()[1].cone.unitsX > 0);
    }
}

TEST(PictureBadInputTest, RadiiBeyondTheNumberRangeLeaveANote) {
    // 1e308 times the outer radius 51 overflows; the next slot is drawn.
    StoreSolutions({{{"4-4ring50.dat", 50, 51, 1e308}, {"4-4ring1.dat", 1, 2, 1}}});
    const Rendered picture(CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("4-4")));
    const PictureSolution& solution = picture.scene.solutions[0];
    EXPECT_TRUE(Notes(solution.notes, "4-4ring50.dat is too large to draw."));
    // The slot that cannot be drawn keeps its legend line, and the next one keeps colour 2 instead
    // of moving up to 1.
    EXPECT_EQ(solution.legend.size(), 2u);
    EXPECT_TRUE(Shows(picture.image, Colour(2)));
}

TEST(PictureBadInputTest, NothingCheckedStillSaysSo) {
    StoreSolutions({RingChain});
    // Built by hand because CheckedScene selects every solution.
    PictureInput input;
    input.listCount = 1;
    input.selected = [](Int16) { return false; };
    const PictureScene scene = BuildPictureScene(input);
    EXPECT_TRUE(scene.solutions.empty());
    EXPECT_TRUE(Notes(scene.notes, "No solution is checked."));
}

TEST(PictureBadInputTest, AHundredSolutionsStayWithinTheImageBound) {
    StoreHundredChainsOfEight();
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("4-4"));
    // The scene keeps all hundred; leaving some out is the layout's work.
    ASSERT_EQ(scene.solutions.size(), 100u);
    for (const double ratio : {1.0, 2.0}) {
        const Rendered picture(scene, ratio);
        // Multiplying as double keeps the product of the two sides from overflowing an int.
        EXPECT_LE(static_cast<double>(picture.image.width()) * picture.image.height(),
                  picture::MaximumImagePixels);
        const std::size_t drawn = picture.layout.Solutions().size();
        EXPECT_GT(drawn, 0u);
        EXPECT_LT(drawn, 100u);
        EXPECT_TRUE(std::any_of(
            picture.layout.Header().begin(), picture.layout.Header().end(),
            [&](const picture::TextPlace& line) {
                // With 40 drawn, for example, the line must speak of 60 further solutions, from 41
                // on.
                return line.text == QStringLiteral("The %1 further solutions, from %2 on, do "
                                                   "not fit into one picture; check fewer to "
                                                   "see them.")
                                        .arg(100 - drawn)
                                        .arg(drawn + 1);
            }));
        for (int slot = 1; slot <= 8; ++slot) {
            EXPECT_TRUE(Shows(picture.image, Colour(slot))) << slot;
        }
    }
}

// The window lays all hundred out and paints only the part on screen.
TEST(PictureBadInputTest, APartOfAHundredSolutionsPaintsAlone) {
    StoreHundredChainsOfEight();
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("4-4"));
    // Without a height limit the layout keeps every solution, unlike the one in Rendered.
    const picture::PictureLayout layout(scene, PictureWidth, picture::DefaultFonts());
    ASSERT_EQ(layout.Solutions().size(), 100u);
    const picture::SolutionLayout& last = layout.Solutions().back();
    QImage window(PictureWidth, 300, QImage::Format_RGB32);
    QPainter painter(&window);
    // Moves the top of the last ring to the window's first row. The rectangle passed to
    // PaintPicture stays in layout coordinates and names that same strip.
    painter.translate(0, -last.ring.rect.top());
    picture::PaintPicture(painter, layout, QRectF(0, last.ring.rect.top(), PictureWidth, 300));
    painter.end();
    // The last chain is row 99, scaled by 1 + 99 / 100 = 1.99. Its slot 8 runs from 8 to 9, so the
    // middle lies at 8.5 * 1.99 = 16.915 units. Subtracting the ring's top repeats the painter's
    // shift.
    const QPointF middle = last.ring.ToPixel(8.5 * 1.99, 0) - QPointF(0, last.ring.rect.top());
    EXPECT_EQ(window.pixel(middle.toPoint()) & 0xffffff, Colour(8));
}

} // namespace
} // namespace halvorn
