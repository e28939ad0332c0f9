#include "cli/PictureOutput.h"

#include "picture/PictureFile.h"
#include "reports/PictureScene.h"

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <string>

namespace halvorn::cli {

namespace {

// Fonts and painting need a Gui application; the offscreen platform needs
// no display.
// Qt's own remarks (a missing runtime folder and the like) would add to the
// program's error output; failures show in the result.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

class OffscreenApplication {
public:
    OffscreenApplication()
        : previous_(qInstallMessageHandler(QuietMessages)), application_(argc_, arguments_.data()) {
    }
    ~OffscreenApplication() { qInstallMessageHandler(previous_); }
    OffscreenApplication(const OffscreenApplication&) = delete;
    OffscreenApplication& operator=(const OffscreenApplication&) = delete;

private:
    std::string program_ = "halvorn-find";
    std::string option_ = "-platform";
    std::string platform_ = "offscreen";
    std::array<char*, 4> arguments_{program_.data(), option_.data(), platform_.data(), nullptr};
    int argc_ = 3;
    QtMessageHandler previous_;
    QGuiApplication application_;
};

const CheckedLines& PictureLines(const Request& request) {
    static const CheckedLines all{true, {}};
    return request.ldraw ? *request.ldraw : request.text ? *request.text : all;
}

} // namespace

std::string WritePictureFile(const Request& request, const ListHost& host) {
    const OffscreenApplication application;
    const Int16 count = host.ListCount();
    const PictureInput input{
        count, PictureLines(request).For(count),
        [&host](Int16 index) { return host.Lines()[static_cast<std::size_t>(index - 1)]; },
        request.parameters, request.search.angle};
    const std::string reason =
        picture::WritePicture(BuildPictureScene(input), *request.picture, picture::DefaultFonts());
    return reason.empty() ? reason : "cannot write the picture to " + *request.picture + ": " + reason;
}

} // namespace halvorn::cli
