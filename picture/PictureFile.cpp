#include "picture/PictureFile.h"

#include "picture/PicturePainter.h"
#include "picture/QtText.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <filesystem>
#include <system_error>

namespace halvorn::picture {

namespace {

bool PaintSvg(const PictureScene& scene, QIODevice& device, const PictureFonts& fonts) {
    const PictureLayout layout(scene, FileWidth, fonts, MaximumImageSide, FileFigure);
    const QSize size(FileWidth, static_cast<int>(std::ceil(layout.Height())));
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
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

// The whole file in memory first: an encoder that meets a short write goes
// on as if nothing happened, so the file's writes are checked here alone.
QByteArray Encode(const PictureScene& scene, bool svg, const PictureFonts& fonts) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded =
        svg ? PaintSvg(scene, buffer, fonts)
            : RenderPicture(scene, FileWidth, 1.0, fonts, FileFigure).save(&buffer, "PNG");
    return encoded ? bytes : QByteArray();
}

// A FIFO or a device cannot be replaced by a file of the same name.
bool IsSpecialFile(const QString& path) {
    std::error_code error;
    const auto status = std::filesystem::status(
        std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

// Every byte, then the buffer flushed: the empty text, else the reason. A
// short write is tried again, so that the system says why it stopped.
std::string WriteAll(QFileDevice& file, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return file.error() != QFileDevice::NoError ? file.errorString().toStdString()
                                                        : std::string("the writing stopped");
        }
        done += static_cast<qsizetype>(written);
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return file.errorString().toStdString();
    }
    return {};
}

constexpr auto NotEncoded = "the picture could not be encoded";

std::string WriteDirectly(const QByteArray& bytes, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    std::string failure = WriteAll(file, bytes);
    file.close();
    if (failure.empty() && file.error() != QFileDevice::NoError) {
        failure = file.errorString().toStdString();
    }
    return failure;
}

// An unfinished file is discarded with `file`; the target stays as it was.
std::string WriteInPlace(const QByteArray& bytes, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    const std::string failure = WriteAll(file, bytes);
    if (!failure.empty()) {
        return failure;
    }
    return file.commit() ? std::string() : file.errorString().toStdString();
}

} // namespace

std::string WritePicture(const PictureScene& scene, const std::string& path,
                         const PictureFonts& fonts) {
    const QString file = ToQString(path);
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QStringLiteral("svg") && suffix != QStringLiteral("png")) {
        return "the file name ends in neither .png nor .svg";
    }
    const QByteArray bytes = Encode(scene, suffix == QStringLiteral("svg"), fonts);
    if (bytes.isEmpty()) {
        return NotEncoded;
    }
    return IsSpecialFile(file) ? WriteDirectly(bytes, file) : WriteInPlace(bytes, file);
}

} // namespace halvorn::picture
