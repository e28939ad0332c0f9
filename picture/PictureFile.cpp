#include "picture/PictureFile.h"

#include "picture/PicturePainter.h"
#include "picture/QtText.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>

namespace halvorn::picture {

namespace {

bool WriteSvg(const PictureScene& scene, const QString& path, const PictureFonts& fonts) {
    const PictureLayout layout(scene, FileWidth, fonts);
    const QSize size(FileWidth, static_cast<int>(std::ceil(layout.Height())));
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(size);
    // At the screen's 96 dots per inch the drawing's pixels are CSS pixels,
    // so viewers show it at the size the window does.
    generator.setResolution(96);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Halvorn solutions"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    PaintPicture(painter, layout);
    return painter.end();
}

} // namespace

bool WritePicture(const PictureScene& scene, const std::string& path, const PictureFonts& fonts) {
    const QString file = ToQString(path);
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QStringLiteral("svg")) {
        return WriteSvg(scene, file, fonts) && QFileInfo(file).size() > 0;
    }
    if (suffix == QStringLiteral("png")) {
        return RenderPicture(scene, FileWidth, 1.0, fonts).save(file, "PNG");
    }
    return false;
}

} // namespace halvorn::picture
