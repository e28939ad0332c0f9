// Renders a scene into an image and reads its pixels back in the figures'
// own units, for the tests that check where the picture puts things.
#pragma once

#include "picture/PictureLayout.h"
#include "picture/PicturePainter.h"
#include "reports/PictureScene.h"
#include "tests/reports/SolutionFixture.h"

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

namespace halvorn::testing {

inline constexpr int PictureWidth = 480;

// The solutions of the table, all checked, as list lines "n: solution n".
inline PictureScene CheckedScene(const LDrawParameters& parameters, Int16 angle) {
    PictureInput input;
    input.listCount = SolutionCount;
    input.selected = [](Int16) { return true; };
    input.lineText = [](Int16 index) {
        return std::to_string(index) + ": solution " + std::to_string(index);
    };
    input.parameters = parameters;
    input.angle = angle;
    return BuildPictureScene(input);
}

// A full table of the longest chains the window searches for.
inline void StoreHundredChainsOfEight() {
    std::vector<Solution> rows;
    for (int row = 0; row < MaxSolutions; ++row) {
        Solution chain;
        for (Int16 n = 1; n <= 8; ++n) {
            chain.push_back({"4-4ring" + std::to_string(n) + ".dat", n, static_cast<Int16>(n + 1),
                             1 + row / 100.0});
        }
        rows.push_back(chain);
    }
    StoreSolutions(rows);
}

inline LDrawParameters Parameters(Axis axis, const std::string& height,
                                  const std::array<std::string, 3>& origin = {"0", "0", "0"}) {
    LDrawParameters parameters;
    std::copy(origin.begin(), origin.end(), parameters.TextOrigin.begin());
    parameters.TextOrigin[3] = height;
    parameters.Orientation = axis;
    return parameters;
}

// What At() gives for a point beyond the image: no colour the picture paints.
inline constexpr QRgb OutsideImage = 0x010203;

struct Rendered {
    PictureScene scene;
    picture::PictureLayout layout;
    QImage image;
    double ratio;

    Rendered(PictureScene s, double devicePixelRatio = 1)
        : scene(std::move(s)), layout(scene, PictureWidth, picture::DefaultFonts(),
                                      picture::MaximumImagePixels /
                                          (PictureWidth * devicePixelRatio) / devicePixelRatio),
          image(picture::RenderPicture(scene, PictureWidth, devicePixelRatio,
                                       picture::DefaultFonts())),
          ratio(devicePixelRatio) {}

    // The colour at a point given in logical pixels.
    QRgb At(QPointF point) const {
        const QPoint device(static_cast<int>(std::floor(point.x() * ratio)),
                            static_cast<int>(std::floor(point.y() * ratio)));
        if (!image.rect().contains(device)) {
            return OutsideImage;
        }
        return image.pixel(device) & 0xffffff;
    }
};

inline QRgb Colour(int slot) {
    return PictureColour(slot);
}

inline QRgb BackgroundColour() {
    return picture::Background.rgb() & 0xffffff;
}

} // namespace halvorn::testing
