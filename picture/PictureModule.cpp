// The entries of the picture module that halvorn-find opens at run time.
#include "picture/PictureModule.h"

#include "picture/PictureFile.h"

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <string>
#include <type_traits>

#if defined(_WIN32)
#define HALVORN_MODULE_ENTRY extern "C" __declspec(dllexport)
#else
#define HALVORN_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
#endif

namespace {

// Qt's own remarks (a missing runtime folder and the like) would add to the
// program's error output; failures show in the result.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// Fonts and painting need a Gui application; the offscreen platform needs
// no display.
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

} // namespace

HALVORN_MODULE_ENTRY const char* halvorn_picture_module_stamp() {
    return HALVORN_PICTURE_STAMP;
}

HALVORN_MODULE_ENTRY void halvorn_write_picture_file(const halvorn::PictureScene& scene,
                                                     const std::string& path, std::string& reason) {
    const OffscreenApplication application;
    reason = halvorn::picture::WritePicture(scene, path, halvorn::picture::DefaultFonts());
}

// The entries keep the types that the program looks them up as.
static_assert(
    std::is_same_v<decltype(&halvorn_picture_module_stamp), halvorn::picture::ModuleStampFn>);
static_assert(
    std::is_same_v<decltype(&halvorn_write_picture_file), halvorn::picture::WritePictureFileFn>);
