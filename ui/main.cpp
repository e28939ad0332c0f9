// Halvorn: finds chains of scaled LDraw ring and cone primitives.
#include "core/BuildInfo.h"
#include "picture/QtText.h"
#include "ui/MDIFormMain.h"
#include "ui/Pictures.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(halvorn::ui::ProgramIcon());
    QApplication::setDesktopFileName(halvorn::ToQString(halvorn::DesktopId));
    halvorn::ui::MDIFormMain window;
    window.show();
    return QApplication::exec();
}
