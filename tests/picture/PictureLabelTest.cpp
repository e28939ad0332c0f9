// The labels of the figures: inside the picture at every width, rounded for
// reading, while the legend keeps the exact numbers.
#include "tests/picture/PictureTestSupport.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorn {
namespace {

using namespace halvorn::testing;

// Cones 2 -> 4 -> 8 -> 9 scaled by 2, 4 and 1: a Height of 50 falls into
// sevenths, whose levels have no short decimal form; and quarter rings
// 1 -> 7/3 -> 3, scaled by a third.
void StoreAwkwardChains() {
    StoreSolutions({
        {{"4-4con1.dat", 1, 2, 2}, {"4-4con1.dat", 1, 2, 4}, {"4-4con8.dat", 8, 9, 1}},
        {{"1-4ring3.dat", 3, 7, 1.0 / 3}, {"1-4ring7.dat", 7, 9, 1.0 / 3}},
    });
}

std::vector<picture::TextPlace> Labels(const picture::SolutionLayout& solution) {
    std::vector<picture::TextPlace> labels = solution.ringLabels;
    labels.insert(labels.end(), solution.coneLabels.begin(), solution.coneLabels.end());
    return labels;
}

TEST(PictureLabelTest, EveryLabelLiesInsideThePicture) {
    StoreAwkwardChains();
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "50"), AngleFromName("1-4"));
    const picture::PictureFonts fonts = picture::DefaultFonts();
    const QFontMetricsF metrics(fonts.text);
    for (const double width : {160.0, 240.0, 320.0, 640.0, 1200.0}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const picture::PictureLayout layout(scene, width, fonts);
        ASSERT_EQ(layout.Solutions().size(), 2u);
        std::size_t count = 0;
        for (const picture::SolutionLayout& solution : layout.Solutions()) {
            for (const picture::TextPlace& label : Labels(solution)) {
                ++count;
                EXPECT_GE(label.baseline.x(), 0) << label.text.toStdString();
                EXPECT_LE(label.baseline.x() + metrics.horizontalAdvance(label.text), width)
                    << label.text.toStdString();
            }
        }
        EXPECT_GE(count, 4u);
    }
}

TEST(PictureLabelTest, LabelsAreRoundedAndTheLegendIsExact) {
    StoreAwkwardChains();
    const PictureScene scene = CheckedScene(Parameters(Axis::Y, "50"), AngleFromName("1-4"));
    const picture::PictureLayout layout(scene, 480, picture::DefaultFonts());
    ASSERT_EQ(layout.Solutions().size(), 2u);
    std::vector<std::string> texts;
    for (const picture::SolutionLayout& solution : layout.Solutions()) {
        for (const picture::TextPlace& label : Labels(solution)) {
            texts.push_back(label.text.toStdString());
        }
        const auto& notes = solution.notes;
        EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const picture::TextPlace& note) {
            return note.text.startsWith(QStringLiteral("Labels are rounded"));
        }));
    }
    // The levels 100/7, 300/7 and 50 and the radii 1, 7/3 and 3 to six
    // significant digits.
    for (const std::string expected : {"14.2857", "42.8571", "50", "1", "2.33333", "3"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    for (const std::string& text : texts) {
        const auto digits = std::count_if(text.begin(), text.end(), ::isdigit);
        EXPECT_LE(digits, 7) << text; // six, and the 0 before a point
    }
    EXPECT_NE(scene.solutions[1].legend[0].text.find("(1 - 2.33333333333333)"), std::string::npos)
        << scene.solutions[1].legend[0].text;
}

} // namespace
} // namespace halvorn
