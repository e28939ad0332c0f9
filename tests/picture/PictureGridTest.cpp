// The picture at the width it is given: solutions side by side where the
// width holds several, and images and drawings no larger than common
// viewers open, with a note of what was left out.
#include "tests/picture/PictureTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include "picture/PictureFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <sstream>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// Solutions of one row share their top; left to right, each keeps to its own
// column.
void ExpectColumnsApart(const picture::PictureLayout& layout) {
    // Grouping by the exact double means solutions count as one row only if their tops are
    // identical. The pointers refer into the layout, which outlives the map.
    std::map<double, std::vector<const picture::SolutionLayout*>> rows;
    for (const picture::SolutionLayout& solution : layout.Solutions()) {
        rows[solution.top].push_back(&solution);
        EXPECT_LE(solution.ring.rect.right(), layout.Width());
    }
    for (const auto& [top, row] : rows) {
        // Starts at the second solution, so a row holding just one has no neighbour to compare.
        for (std::size_t i = 1; i < row.size(); ++i) {
            EXPECT_LT(row[i - 1]->caption.baseline.x(), row[i]->caption.baseline.x());
            // The caption marks where the next column starts, and the figure before it may touch
            // that place but not cross it.
            EXPECT_LE(row[i - 1]->ring.rect.right(), row[i]->caption.baseline.x());
        }
    }
}

TEST(PictureGridTest, AWideLayoutSetsSolutionsSideBySide) {
    StoreSolutions(std::vector<Solution>(6, RingChain));
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("4-4"));
    const picture::PictureFonts fonts = picture::DefaultFonts();
    const picture::PictureLayout narrow(scene, 480, fonts);
    const picture::PictureLayout wide(scene, 1600, fonts);
    ASSERT_EQ(narrow.Solutions().size(), 6u);
    ASSERT_EQ(wide.Solutions().size(), 6u);
    // One shared caption position means a single column.
    for (const picture::SolutionLayout& solution : narrow.Solutions()) {
        EXPECT_EQ(solution.caption.baseline.x(), narrow.Solutions()[0].caption.baseline.x());
    }
    EXPECT_EQ(wide.Solutions()[0].top, wide.Solutions()[1].top);
    // A quarter of 1600 is 400 pixels, so the second figure must stand clearly to the right and
    // not just be slightly shifted.
    EXPECT_GT(wide.Solutions()[1].ring.rect.left(), wide.Width() / 4);
    EXPECT_LT(wide.Height(), narrow.Height() / 2);
    ExpectColumnsApart(narrow);
    ExpectColumnsApart(wide);
}

// In the window a figure grows with its column; a file keeps its figures
// small, so that more solutions fit into it.
TEST(PictureGridTest, FiguresGrowWithTheirColumnInThePaneOnly) {
    StoreSolutions({RingChain});
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("4-4"));
    const picture::PictureFonts fonts = picture::DefaultFonts();
    const double infinite = std::numeric_limits<double>::infinity();
    // Gives the width of the ring figure for a layout width and a largest figure size. The
    // infinite height keeps the page length from influencing the result.
    const auto side = [&](double width, double largest) {
        const picture::PictureLayout layout(scene, width, fonts, infinite, largest);
        return layout.Solutions().at(0).ring.rect.width();
    };
    // Here the column is the limit and the figure fills it up to 384 pixels; in the next two
    // checks the width is ample and the largest size decides.
    EXPECT_NEAR(side(400, picture::PaneFigure), 400 - 16, 1);
    EXPECT_NEAR(side(1600, picture::PaneFigure), picture::PaneFigure, 1);
    EXPECT_NEAR(side(1600, picture::FileFigure), picture::FileFigure, 1);
    EXPECT_NEAR(side(picture::FileWidth, picture::FileFigure), picture::FileFigure, 1);
}

// The number is the first solution missing from the layout: with 12 laid out the note must say
// "from 13 on". The searched text begins after the count of missing solutions, so the total need
// not be known.
bool SaysWhatIsLeftOut(const picture::PictureLayout& layout) {
    const auto& header = layout.Header();
    return std::any_of(header.begin(), header.end(), [&](const picture::TextPlace& line) {
        return line.text.contains(
            QStringLiteral(" further solutions, from %1 on, do not fit into one picture")
                .arg(layout.Solutions().size() + 1));
    });
}

TEST(PictureGridTest, ImagesKeepToASideThatViewersOpen) {
    StoreHundredChainsOfEight();
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("4-4"));
    // The pairs are logical width and device pixel ratio; 6000 at 2 asks for 12000 device pixels
    // across.
    for (const auto& [width, ratio] :
         {std::pair{480, 1.0}, std::pair{480, 2.0}, std::pair{320, 1.5}, std::pair{6000, 2.0}}) {
        SCOPED_TRACE(std::to_string(width) + " at " + std::to_string(ratio));
        const QImage image = picture::RenderPicture(scene, width, ratio, picture::DefaultFonts());
        EXPECT_LE(image.width(), picture::MaximumImageSide);
        EXPECT_LE(image.height(), picture::MaximumImageSide);
        // Taken from the finished image and not from the requested width, so that the layout below
        // has the width really used.
        const double logicalWidth = image.width() / ratio;
        // The image holds only pixels, so its header is read from a second layout under the same
        // limits. The side limit counts device pixels and the layout logical ones, hence the
        // division: at ratio 2 half the height remains.
        const picture::PictureLayout layout(scene, logicalWidth, picture::DefaultFonts(),
                                            picture::MaximumImageSide / ratio);
        EXPECT_LT(layout.Solutions().size(), 100u);
        EXPECT_TRUE(SaysWhatIsLeftOut(layout));
    }
}

TEST(PictureGridTest, DrawingsKeepToTheSameSide) {
    StoreHundredChainsOfEight();
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "1"), AngleFromName("4-4"));
    const std::filesystem::path folder = MakeScratchFolder("picture-grid");
    const std::filesystem::path file = folder / "all.svg";
    // WritePicture returns a text, and an empty one is taken as success.
    ASSERT_EQ(picture::WritePicture(scene, file.string(), picture::DefaultFonts()), "");
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    std::smatch match;
    // The matches point into this string, so it has to stay alive while they are read.
    const std::string svg = text.str();
    // The pattern accepts whole numbers only, with the origin at 0 0; the second group is the
    // height.
    ASSERT_TRUE(std::regex_search(svg, match, std::regex("viewBox=\"0 0 ([0-9]+) ([0-9]+)\"")));
    EXPECT_LE(std::stod(match[2]), picture::MaximumImageSide);
    // The note must be stored as readable text in one piece, not as outlines or split between
    // elements, for this search to find it.
    EXPECT_NE(svg.find("further solutions, from "), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace halvorn
