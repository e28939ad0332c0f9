/*
 * Draws the fold pictures from row counts and loads the program icon from the resources.
 */
#include "ui/Pictures.h"

#include <QImage>

namespace halvorn::ui {

QPixmap RowPicture(const PictureRows& rows) {
    QImage image(PictureWidth, PictureHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < PictureHeight; ++y) {
        const int count = rows[static_cast<std::size_t>(y)];
        // A count of 5 starts at (9 - 5) / 2 = 2 and fills columns 2 to 6; 0 leaves the row
        // transparent.
        const int first = (PictureWidth - count) / 2;
        for (int x = first; x < first + count; ++x) {
            image.setPixelColor(x, y, Qt::black);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon ProgramIcon() {
    QIcon icon(QStringLiteral(":/halvorn/Icon.png"));
    icon.addFile(QStringLiteral(":/halvorn/Icon256.png"));
    return icon;
}

} // namespace halvorn::ui
