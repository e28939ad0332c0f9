// Input that no careful user would give, through the windows: radius texts
// that are not plain positive numbers, parameter texts beyond the range of
// LDraw code, commands that arrive while a search runs, and catalogue files
// that are odd or cannot be read. Each has one defined outcome.
#include "UiTestSupport.h"

#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace halvorn;
using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

const QString LongSearchEnd = QStringLiteral("Too many results, 100 solutions found.");

// ---------------------------------------------------------------- message boxes

// Every message box shown while the object lives, as "title: text", each
// answered with Enter as soon as its own event loop runs.
class MessageRecorder : public QObject {
public:
    MessageRecorder() { startTimer(0); }
    const QStringList& Messages() const { return messages_; }

private:
    void timerEvent(QTimerEvent*) override {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages_ << box->windowTitle() + QStringLiteral(": ") + box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    }

    QStringList messages_;
};

// The messages that a main window's start-up shows for the catalogue at `path`.
QStringList StartUpMessages(const QString& path) {
    MessageRecorder recorder;
    MDIFormMain window(path);
    return recorder.Messages();
}

QString ReadError(int error) {
    return QStringLiteral("Error: Error during file read: %1.")
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString SectionName(int kind, int angle) {
    return QString::fromLatin1(kind == KindRing ? "ring" : "cone") +
           QString::fromStdString(AngleName(angle));
}

// What the file changed in the catalogue: for each kind and fraction its
// count where that is not 50, then every entry that is not a generated
// default, as "ring4-4[51] 4-4rin66.dat 66 67".
QStringList CatalogueChanges() {
    QStringList changes;
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            const QString section = SectionName(kind, angle);
            const int count = ShapeCounts[kind][angle];
            if (count != DefaultShapes) {
                changes << QStringLiteral("%1 count %2").arg(section).arg(count);
            }
            for (int slot = 1; slot <= count; ++slot) {
                const ShapeRecord& entry = Shapes[kind][angle][slot];
                if (!entry.IsNew) {
                    changes << QStringLiteral("%1[%2] %3 %4 %5")
                                   .arg(section)
                                   .arg(slot)
                                   .arg(QString::fromStdString(entry.Name.Text()).trimmed())
                                   .arg(entry.Inner)
                                   .arg(entry.Outer);
                }
            }
        }
    }
    return changes;
}

// ---------------------------------------------------------------- the window

// The window after a search: every input open again and the results shown.
void VerifyIdleWithResults(const MDIFormMain& main) {
    QVERIFY(Child<QPushButton>(&main, "CommandFind")->isEnabled());
    QVERIFY(!Child<QPushButton>(&main, "CommandAbort")->isEnabled());
    QVERIFY(!main.ListPane().isHidden());
    QVERIFY(main.TextPane().isHidden() != main.LDrawPane().isHidden());
}

void SetRadii(MDIFormMain& main, const QString& inner, const QString& outer) {
    Child<QLineEdit>(&main, "TextInnerRadius")->setText(inner);
    Child<QLineEdit>(&main, "TextOuterRadius")->setText(outer);
}

QString LDrawText(const MDIFormMain& main) {
    return Child<QPlainTextEdit>(&main.LDrawPane(), "TextLDrawOutput")->toPlainText();
}

// Cones from 2 to 3 with new shapes, at most 2; line 2 (the two cones
// 4-4con4 and 4-4con5, each scaled by 0.5) checked and shown as LDraw code.
void ShowTwoConesAsLDraw(MDIFormMain& main) {
    TypeRequest(main, {"2", "3", true, 2});
    QTest::mouseClick(Child<QRadioButton>(&main, "OptionCone"), Qt::LeftButton);
    PressEnter(main);
    QCOMPARE(ListLines(main).value(1), QStringLiteral("2: 2 cones (scaled by 0.5, 0.5)"));
    auto* list = Child<QListWidget>(&main.ListPane(), "ListOutput");
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    auto* display = Child<QComboBox>(&main, "ComboDisplay");
    display->setFocus();
    QTest::keyClick(display, Qt::Key_Down);
    QVERIFY(!main.LDrawPane().isHidden());
}

QString TwoConesCode(const char* firstLine, const char* secondLine) {
    return Displayed(QStringLiteral("0 Solution 2:\r\n"
                                    "0 -- 4-4con4.dat  >NEW< scale by 0.5        (2 - 2.5)\r\n"
                                    "0 -- 4-4con5.dat  >NEW< scale by 0.5        (2.5 - 3)\r\n") +
                     QString::fromLatin1(firstLine) + QStringLiteral(" 4-4con4.dat  >NEW<\r\n") +
                     QString::fromLatin1(secondLine) +
                     QStringLiteral(" 4-4con5.dat  >NEW<\r\n\r\n"));
}

// ---------------------------------------------------------------- ending the program

// The test program runs itself as a child to watch the program end: the
// scenario and the catalogue come in these variables.
const char* const ScenarioVariable = "HALVORN_BAD_INPUT_SCENARIO";
const char* const CatalogueVariable = "HALVORN_BAD_INPUT_CATALOGUE";
const QString CloseScenario = QStringLiteral("close-command");
const QString WindowCloseScenario = QStringLiteral("window-close");

void Say(const char* text) {
    std::fputs(text, stdout);
}

// A long search in a window of the real program; inside its first yield
// either the Close command or the window system's close. What the child
// writes to its output tells how far it got.
int RunScenario(const QString& scenario) {
    MDIFormMain main(qEnvironmentVariable(CatalogueVariable));
    main.show();
    if (!QTest::qWaitForWindowActive(&main)) {
        return 2;
    }
    TypeRequest(main, LongRequest);
    DuringSearch watcher(main, [&] {
        Say("closing\n");
        if (scenario == CloseScenario) {
            QTest::mouseClick(Child<QPushButton>(&main, "CommandClose"), Qt::LeftButton);
            Say("Close returned\n");
        } else {
            main.windowHandle()->close();
        }
    });
    QTimer::singleShot(0, [&] {
        PressEnter(main);
        Say(Status(main).startsWith(QStringLiteral("Aborted, ")) ? "search aborted\n"
                                                                 : "search ran on\n");
    });
    const int code = QApplication::exec();
    Say("event loop ended\n");
    std::fflush(stdout);
    return code;
}

} // namespace

class BadInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void radiusText_data();
    void radiusText();
    void searchOnExtremeRadius_data();
    void searchOnExtremeRadius();
    void ldrawParameterOutOfRange_data();
    void ldrawParameterOutOfRange();

    void aboutDuringSearchThenSearchFinishes();
    void resizeDuringSearchLeavesPanesAlone();
    void escTwiceDuringSearch();
    void endingDuringSearch_data();
    void endingDuringSearch();

    void catalogueFile_data();
    void catalogueFile();
    void catalogueUnreadable();
    void catalogueEndless();
    void tenThousandSections_data();
    void tenThousandSections();
};

// ---------------------------------------------------------------- radius texts

// The texts that the number tests of the core do not read already.
void BadInputTest::radiusText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("positive");
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("ten thousand digits")
        << QStringLiteral("1") + QString(9999, QLatin1Char('0')) << true;
    QTest::newRow("ten thousand digits below 1e-9000")
        << QStringLiteral("0.") + QString(9997, QLatin1Char('0')) + QStringLiteral("1") << false;
    QTest::newRow("infinity sign") << QString::fromUtf8("\xe2\x88\x9e") << false;
}

// Find is enabled exactly when both boxes begin with a number above 0,
// whichever box holds the odd text.
void BadInputTest::radiusText() {
    QFETCH(QString, text);
    QFETCH(bool, positive);
    QCOMPARE(LeadingNumber(ToStdString(text)) > 0, positive);
    Window window;
    const auto* find = Child<QPushButton>(&*window, "CommandFind");
    SetRadii(*window, text, QStringLiteral("5"));
    QCOMPARE(find->isEnabled(), positive);
    SetRadii(*window, QStringLiteral("5"), QStringLiteral("5"));
    QVERIFY(find->isEnabled());
    SetRadii(*window, QStringLiteral("5"), text);
    QCOMPARE(find->isEnabled(), positive);
}

void BadInputTest::searchOnExtremeRadius_data() {
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("outer");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("status");
    const QString none = QStringLiteral("Sorry, no matching rings found.");
    QTest::newRow("both beyond a double") << "1e999"
                                          << "1e999" << 8 << none;
    QTest::newRow("ten thousand digits") << "1" << QStringLiteral("9").repeated(10000) << 8 << none;
    QTest::newRow("subnormal outer") << "1"
                                     << "1e-320" << 8 << none;
}

// A radius that no chain reaches must still end the search with its text,
// and leave the window ready for the next one.
void BadInputTest::searchOnExtremeRadius() {
    QFETCH(QString, inner);
    QFETCH(QString, outer);
    QFETCH(int, maximum);
    QFETCH(QString, status);
    Window window;
    TypeRequest(*window, {QString(), QString(), true, maximum});
    SetRadii(*window, inner, outer);
    PressEnter(*window);
    QCOMPARE(Status(*window), status);
    QCOMPARE(window->ListPane().ListCount(), Int16{0});
    VerifyIdleWithResults(*window);
}

// ---------------------------------------------------------------- LDraw parameters

void BadInputTest::ldrawParameterOutOfRange_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    const int height = 3;
    QTest::newRow("Height -1e10") << height << "-1e10"
                                  << TwoConesCode("1 16  0 -16384 0  0.5 0 0  0 16384 0  0 0 0.5",
                                                  "1 16  0 -32768 0  0.5 0 0  0 16384 0  0 0 0.5");
    QTest::newRow("X -1e999") << 0 << "-1e999"
                              << TwoConesCode(
                                     "1 16  -1.79769313486232E+308 0.5 0  0.5 0 0  0 -0.5 0  0 0 "
                                     "0.5",
                                     "1 16  -1.79769313486232E+308 1 0  0.5 0 0  0 -0.5 0  0 0 "
                                     "0.5");
}

// Height is held to the 16-bit range and an origin beyond a double reads as
// the largest one, so the code never holds a number that LDraw cannot read.
void BadInputTest::ldrawParameterOutOfRange() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, code);
    Window window;
    ShowTwoConesAsLDraw(*window);
    if (QTest::currentTestFailed()) {
        return;
    }
    auto* origin =
        Child<QLineEdit>(&window->LDrawPane(), qPrintable(QStringLiteral("TextOrigin%1").arg(box)));
    origin->clear();
    QTest::keyClicks(origin, text);
    QCOMPARE(origin->text(), text);
    const QString shown = LDrawText(*window);
    QCOMPARE(shown, code);
    QVERIFY(!shown.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    QVERIFY(!shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QVERIFY(!window->LDrawPane().isHidden());
}

// ---------------------------------------------------------------- during a search

void BadInputTest::aboutDuringSearchThenSearchFinishes() {
    Window window(Catalogue::Long());
    TypeRequest(*window, LongRequest);
    QString shown;
    QString statusWhileShown;
    DuringSearch watcher(*window, [&] {
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            if (about != nullptr) {
                shown = about->windowTitle();
                statusWhileShown = Status(*window);
                QTest::keyClick(about, Qt::Key_Return);
            }
        });
        QTest::mouseClick(Child<QPushButton>(&*window, "CommandAbout"), Qt::LeftButton);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QCOMPARE(shown, QStringLiteral("About Halvorn"));
    QVERIFY2(statusWhileShown.startsWith(Searching), qPrintable(statusWhileShown));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(Status(*window), LongSearchEnd);
    QCOMPARE(window->ListPane().ListCount(), Int16{100});
    VerifyIdleWithResults(*window);
}

// The panes keep the places of the last search while they are hidden; the
// new size reaches them once the search has ended.
void BadInputTest::resizeDuringSearchLeavesPanesAlone() {
    Window window(Catalogue::Long());
    TypeRequest(*window, LongRequest);
    PressEnter(*window);
    QCOMPARE(Status(*window), LongSearchEnd);
    const QRect list = window->ListPane().geometry();
    const QRect text = window->TextPane().geometry();
    const QRect ldraw = window->LDrawPane().geometry();
    const QSize larger = window->size() + QSize(200, 150);
    QRect listDuring;
    QRect textDuring;
    QRect ldrawDuring;
    bool hiddenDuring = false;
    QSize sizeDuring;
    DuringSearch watcher(*window, [&] {
        window->resize(larger);
        QTest::qWait(0);
        sizeDuring = window->size();
        listDuring = window->ListPane().geometry();
        textDuring = window->TextPane().geometry();
        ldrawDuring = window->LDrawPane().geometry();
        hiddenDuring = PanesHidden(*window);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QCOMPARE(sizeDuring, larger);
    QVERIFY(hiddenDuring);
    QCOMPARE(listDuring, list);
    QCOMPARE(textDuring, text);
    QCOMPARE(ldrawDuring, ldraw);
    QCOMPARE(Status(*window), LongSearchEnd);
    QCOMPARE(window->ListPane().width(), larger.width());
    QCOMPARE(window->TextPane().width(), larger.width());
}

// The second Esc finds Abort disabled and does nothing; so does a third one
// once the window is idle.
void BadInputTest::escTwiceDuringSearch() {
    Window window(Catalogue::Long());
    TypeRequest(*window, LongRequest);
    DuringSearch watcher(*window, [&] {
        PressKey(*window, Qt::Key_Escape);
        PressKey(*window, Qt::Key_Escape);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    const int found = window->ListPane().ListCount();
    QVERIFY(found < 100);
    const QString aborted = QStringLiteral("Aborted, %1 solutions found.").arg(found);
    QCOMPARE(Status(*window), aborted);
    const QStringList lines = ListLines(*window);
    QCOMPARE(lines.size(), found);
    for (int i = 0; i < found; ++i) {
        QVERIFY2(lines[i].startsWith(QStringLiteral("%1: ").arg(i + 1)), qPrintable(lines[i]));
    }
    VerifyIdleWithResults(*window);

    PressKey(*window, Qt::Key_Escape);
    QCOMPARE(Status(*window), aborted);
    QCOMPARE(ListLines(*window), lines);

    SetRadii(*window, QStringLiteral("1"), QStringLiteral("2"));
    auto* maximum = Child<QComboBox>(&*window, "ComboMax");
    maximum->setFocus();
    QTest::keyClick(maximum, Qt::Key_Home);
    PressEnter(*window);
    QCOMPARE(Status(*window), QStringLiteral("1 solutions found."));
    QCOMPARE(ListLines(*window), QStringList({"1: 1 ring (scaled by 1)"}));
    VerifyIdleWithResults(*window);
}

// The program itself, run as a child: the Close command ends it inside the
// click, before any other code runs; the window system's close aborts the
// search, which unwinds, and the event loop ends with 0.
void BadInputTest::endingDuringSearch_data() {
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("output");
    QTest::newRow("Close command") << CloseScenario << "closing\n";
    QTest::newRow("window system")
        << WindowCloseScenario << "closing\nsearch aborted\nevent loop ended\n";
}

void BadInputTest::endingDuringSearch() {
    QFETCH(QString, scenario);
    QFETCH(QString, output);
    const Catalogue file(Catalogue::Long());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ScenarioVariable), scenario);
    environment.insert(QString::fromLatin1(CatalogueVariable), file.Path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(-1));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(errors));
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()), output);
}

// ---------------------------------------------------------------- catalogue files

void BadInputTest::catalogueFile_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("changes");
    // A tab separates nothing: the line is one long name without radii.
    QTest::newRow("tabs between the fields")
        << QByteArray("[ring4-4]\r\n4-4ring1.dat 1 2\r\n4-4rin66.dat 66 67\r\n"
                      "4-4ring2.dat\t2\t3\r\n4-4ring3.dat 3 4\r\n")
        << QStringList({"Warning: Sorry, radius (0) cannot be zero or negative."})
        << QStringList({"ring4-4 count 51", "ring4-4[1] 4-4ring1.dat 1 2",
                        "ring4-4[51] 4-4rin66.dat 66 67"});
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF[ring4-4]\r\n4-4ring1.dat 1 2\r\n") << QStringList()
        << QStringList({"ring4-4[1] 4-4ring1.dat 1 2"});
    QTest::newRow("a line beyond the limit")
        << QByteArray("[ring4-4]\r\n4-4ring1.dat 1 2\r\n") + QByteArray(3 << 20, '9') +
               QByteArray("\r\n4-4ring3.dat 3 4\r\n")
        << QStringList({"Error: Error during file read: line 3 is longer than 1048576 bytes."})
        << QStringList({"ring4-4[1] 4-4ring1.dat 1 2"});
}

void BadInputTest::catalogueFile() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, changes);
    const Catalogue file(text);
    QCOMPARE(StartUpMessages(file.Path()), messages);
    QCOMPARE(CatalogueChanges(), changes);
}

void BadInputTest::catalogueUnreadable() {
    if (geteuid() == 0) {
        QSKIP("running as root, where file permissions do not deny reading");
    }
    const Catalogue file("[ring4-4]\r\n4-4ring1.dat 1 2\r\n");
    QVERIFY(QFile::setPermissions(file.Path(), QFileDevice::WriteOwner));
    QCOMPARE(StartUpMessages(file.Path()), QStringList({ReadError(EACCES)}));
    QCOMPARE(CatalogueChanges(), QStringList());
}

// A catalogue that never ends, such as a link to /dev/zero: one message,
// then the window opens over the defaults.
void BadInputTest::catalogueEndless() {
    if (!QFile::exists(QStringLiteral("/dev/zero"))) {
        QSKIP("no /dev/zero here");
    }
    MessageRecorder recorder;
    MDIFormMain window(QStringLiteral("/dev/zero"));
    QCOMPARE(recorder.Messages(),
             QStringList({"Error: Error during file read: line 1 is longer than 1048576 bytes."}));
    QCOMPARE(CatalogueChanges(), QStringList());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// Sections for every kind and fraction in turn, each with one data line.
void BadInputTest::tenThousandSections_data() {
    QTest::addColumn<bool>("append");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("count");
    QTest::newRow("replacing defaults") << false << QStringList() << 50;
    // The first kind and fraction to reach its 451st appended entry ends
    // the loading; by then every one holds 450.
    QTest::newRow("appending") << true
                               << QStringList(
                                      {"Warning: Sorry, maximum number of 500 shapes reached."})
                               << 500;
}

void BadInputTest::tenThousandSections() {
    QFETCH(bool, append);
    QFETCH(QStringList, messages);
    QFETCH(int, count);
    const int sections = 10000;
    const int kinds = KindCount * AngleCount;
    QByteArray text;
    for (int i = 0; i < sections; ++i) {
        const int combination = i % kinds;
        const int inner = append ? 60 : (i / kinds) % DefaultShapes + 1;
        text += "[" +
                SectionName(combination / AngleCount + 1, combination % AngleCount + 1).toLatin1() +
                "]\r\n";
        text += QByteArray("s") + QByteArray::number(i) + ".dat " + QByteArray::number(inner) +
                " " + QByteArray::number(inner + 1) + "\r\n";
    }
    const Catalogue file(text);
    QCOMPARE(StartUpMessages(file.Path()), messages);
    for (int kind = 1; kind <= KindCount; ++kind) {
        for (int angle = 1; angle <= AngleCount; ++angle) {
            QCOMPARE(int{ShapeCounts[kind][angle]}, count);
            const int first = append ? DefaultShapes + 1 : 1;
            for (int slot = first; slot <= count; ++slot) {
                QVERIFY(!Shapes[kind][angle][slot].IsNew);
            }
        }
    }
}

// As QTEST_MAIN, but a child run plays its scenario instead of the tests.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    const QString scenario = qEnvironmentVariable(ScenarioVariable);
    if (!scenario.isEmpty()) {
        return RunScenario(scenario);
    }
    BadInputTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "BadInputTest.moc"
