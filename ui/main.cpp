// Halvorn: finds chains of scaled LDraw ring and cone primitives.
#include "ui/MDIFormMain.h"
#include "ui/Pictures.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(halvorn::ui::ProgramIcon());
    halvorn::ui::MDIFormMain window;
    window.show();
    return QApplication::exec();
}
