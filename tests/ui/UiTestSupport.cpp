/*
 * Drives the main window through real key and mouse events and reads results back from its named
 * controls. A test builds a Window over a temporary catalogue, fills in the request and presses
 * Enter, which blocks until the Find command returns. Anything to be done during the search is
 * therefore handed to a DuringSearch beforehand, whose timers fire while the search lets events
 * run.
 */
#include "UiTestSupport.h"

#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputPicture.h"
#include "ui/FormOutputText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimerEvent>

namespace halvorn::ui::testing {

namespace {
constexpr int WatchdogMilliseconds = 10000;
constexpr int FlatRings = 100;
} // namespace

// The path is built from dir_, which must stay declared before path_. The file is opened without
// text translation, so CR LF is written as given, and a short write counts as failure.
Catalogue::Catalogue(const QByteArray& text) : path_(dir_.filePath(QStringLiteral("Halvorn.txt"))) {
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        qFatal("cannot write %s", qPrintable(path_));
    }
}

QByteArray Catalogue::Long() {
    QByteArray text = "[ring4-4]\r\none.dat 1 2\r\n";
    for (int i = 0; i < FlatRings; ++i) {
        text += "flat.dat 64 64\r\n";
    }
    return text;
}

// The catalogue is declared before the window, so it exists when the window gets its path and is
// removed only after the window is gone.
Window::Window(const QByteArray& catalogue)
    : file(catalogue), main(std::make_unique<MDIFormMain>(file.Path())) {
    main->show();
    if (!QTest::qWaitForWindowActive(main.get())) {
        qFatal("the main window did not become active");
    }
}

bool PanesHidden(const MDIFormMain& main) {
    return main.ListPane().isHidden() && main.TextPane().isHidden() &&
           main.LDrawPane().isHidden() && main.PicturePane().isHidden();
}

void TypeRequest(MDIFormMain& main, const Request& request) {
    // Typing adds to what a box already holds, so the radii come out right only if both boxes are
    // empty.
    QTest::keyClicks(Child<QLineEdit>(&main, "TextInnerRadius"), request.inner);
    QTest::keyClicks(Child<QLineEdit>(&main, "TextOuterRadius"), request.outer);
    auto* check = Child<QCheckBox>(&main, "CheckNewShapes");
    if (check->isChecked() != request.includeNew) {
        QTest::mouseClick(check, Qt::LeftButton);
    }
    auto* maximum = Child<QComboBox>(&main, "ComboMax");
    maximum->setFocus();
    // Index 0 means one ring, so going from 3 to 8 takes five Down presses from index 2. The
    // request must name an existing entry: past either end the index stops moving and the loop
    // would not finish.
    while (maximum->currentIndex() + 1 > request.maximum) {
        QTest::keyClick(maximum, Qt::Key_Up);
    }
    while (maximum->currentIndex() + 1 < request.maximum) {
        QTest::keyClick(maximum, Qt::Key_Down);
    }
}

void PressEnter(MDIFormMain& main) {
    QTest::keyClick(Child<QLineEdit>(&main, "TextOuterRadius"), Qt::Key_Return);
}

QString Status(const MDIFormMain& main) {
    return Child<QLabel>(&main, "LabelStatus")->text();
}

QStringList ListLines(const MDIFormMain& main) {
    QStringList lines;
    const auto* list = Child<QListWidget>(&main, "ListOutput");
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

DuringSearch::DuringSearch(MDIFormMain& main, std::function<void()> action, const QString& status)
    : main_(main), action_(std::move(action)), status_(status), poll_(startTimer(0)),
      watchdog_(startTimer(WatchdogMilliseconds)) {}

void DuringSearch::timerEvent(QTimerEvent* event) {
    if (event->timerId() == watchdog_) {
        killTimer(watchdog_);
        rescued_ = true;
        AbortSearch = true;
        return;
    }
    if (fired_ || !Status(main_).startsWith(status_)) {
        return;
    }
    // Stopped and marked before the action runs, because the action may start an event loop of its
    // own and would otherwise be entered again. The watchdog keeps running in case the action does
    // not end the search.
    killTimer(poll_);
    fired_ = true;
    action_();
}

void PressKey(MDIFormMain& main, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &main, key, modifiers);
}

QString Displayed(const QString& crlfText) {
    return QString(crlfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace halvorn::ui::testing
