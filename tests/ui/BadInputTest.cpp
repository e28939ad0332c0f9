// Input that no careful user would give, through the windows: radius texts
// that are not plain positive numbers, parameter texts beyond the range of
// LDraw code, and commands that arrive while a search runs. Each has one
// defined outcome.
#include "UiTestSupport.h"

#include "picture/QtText.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>

using namespace halvorn;
using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

const QString LongSearchEnd = QStringLiteral("Too many results, 100 solutions found.");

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
