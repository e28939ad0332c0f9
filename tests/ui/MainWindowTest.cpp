// The main window as a person meets it: its controls, the enabling rule of
// Find, the typical request through the widgets, the catalogue messages and
// the About box.
#include "UiTestSupport.h"

#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

// The const char* result of toPlainText() is the text as the box holds it, so a comparison against
// it covers spaces and line ends too. The box is looked up by object name below the given pane,
// and an empty report comes back as an empty string.
QString PlainText(const QWidget* pane, const char* box) {
    return Child<QPlainTextEdit>(pane, box)->toPlainText();
}

// Texts are collected by index from 0, so comparing the result with a list checks the order of the
// entries as well as their wording. An empty combo box gives an empty list.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    return items;
}

// The caption of a control of any kind that shows one.
QString Caption(const QWidget* widget) {
    // The three casts name unrelated branches of the widget classes, so their order does not
    // matter. A widget of any other kind, such as a line edit or a combo box, falls through to the
    // null string at the end, which QString treats as equal to the "" in the rows of
    // controls_data.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    // QAbstractButton is the common base of push buttons, radio buttons and check boxes, so this
    // one cast serves Find, Ring and the new shapes box alike.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        return frame->title();
    }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests in the order declared here, and runs a slot ending in
// _data first to supply the rows of its namesake. Each test builds its own main window, so none
// relies on what an earlier one typed or chose.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startUpState();
    void controls_data();
    void controls();
    void enablingRule_data();
    void enablingRule();
    void clearingARadiusDisablesFind();
    void enterSearchesAndShowsNumberedLinesAndTheTextPane();
    void decimalsAndLimitReachTheSearchFromTheCentre();
    void swappedRadiiSearchInnerToOuter();
    void missingCatalogueShowsOneError();
    void angleListOffersTheCatalogueFamilies();
    void aboutBoxClosesWithKey_data();
    void aboutBoxClosesWithKey();
};

void MainWindowTest::startUpState() {
    Window window;
    // The macro has to expand to a string literal: it is joined to "Halvorn " by the compiler,
    // inside QStringLiteral.
    QCOMPARE(window->windowTitle(), QStringLiteral("Halvorn " HALVORN_PROJECT_VERSION));
    const auto* maximum = Child<QComboBox>(&*window, "ComboMax");
    QCOMPARE(Items(maximum), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    QCOMPARE(maximum->currentText(), QStringLiteral("3"));
    const auto* angle = Child<QComboBox>(&*window, "ComboAngle");
    // These six angles come before any family that a catalogue adds, which
    // angleListOffersTheCatalogueFamilies relies on when it picks entries by index.
    QCOMPARE(Items(angle), QStringList({"1-8", "1-4", "3-8", "2-4", "3-4", "4-4"}));
    QCOMPARE(angle->currentText(), QStringLiteral("4-4"));
    const auto* display = Child<QComboBox>(&*window, "ComboDisplay");
    QCOMPARE(Items(display),
             QStringList({"Show as Text", "Show as LDraw code", "Show as Picture"}));
    QCOMPARE(display->currentIndex(), 0);
    // Display entry 0 is text, so the flag for LDraw output has to be off at the start. The two
    // are checked together because the choice in the box decides which report pane a search brings
    // up.
    QVERIFY(!window->OutputLDraw());
    QVERIFY(Child<QRadioButton>(&*window, "OptionRing")->isChecked());
    QVERIFY(!Child<QRadioButton>(&*window, "OptionCone")->isChecked());
    QVERIFY(!Child<QCheckBox>(&*window, "CheckNewShapes")->isChecked());
    QVERIFY(Child<QLineEdit>(&*window, "TextInnerRadius")->text().isEmpty());
    QVERIFY(Child<QLineEdit>(&*window, "TextOuterRadius")->text().isEmpty());
    // Both radius boxes are still empty, which the enabling rule counts as no number, so Find
    // starts disabled. Abort is disabled too, as no search is running.
    QVERIFY(!Child<QPushButton>(&*window, "CommandFind")->isEnabled());
    QVERIFY(!Child<QPushButton>(&*window, "CommandAbort")->isEnabled());
    QVERIFY(Child<QPushButton>(&*window, "CommandAbout")->isEnabled());
    QVERIFY(Child<QPushButton>(&*window, "CommandClose")->isEnabled());
    const auto* decimals = Child<QComboBox>(&*window, "ComboDecimals");
    QCOMPARE(Items(decimals), QStringList({"0", "1", "2", "3", "4", "5", "6"}));
    QCOMPARE(decimals->currentText(), QStringLiteral("6"));
    const auto* limit = Child<QComboBox>(&*window, "ComboLimit");
    QCOMPARE(Items(limit), QStringList({"100", "1000", "10000"}));
    QCOMPARE(limit->currentText(), QStringLiteral("100"));
    QVERIFY(Status(*window).isEmpty());
    // All three panes exist from the start but stay hidden until a search has finished; later
    // tests can therefore take references to them before searching.
    QVERIFY(window->ListPane().isHidden());
    QVERIFY(window->TextPane().isHidden());
    QVERIFY(window->LDrawPane().isHidden());
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(&*window, "TextInnerRadius"));
    QCOMPARE(window->size(), TwipSize(9000, 3900));
}

// Captions with their access keys, tooltips, places and sizes in twips
// (labels are sized to their text, so only their place counts).
void MainWindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QRect>("place");
    // The row name doubles as the object name that controls() looks up, so it has to match the
    // widget exactly. A wrong name fails at the null check there instead of being skipped.
    auto row = [](const char* name, const char* caption, const char* tip, QRect place) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                            << QString::fromUtf8(tip) << place;
    };
    row("FrameRadii", "Radii", "", TwipRect(120, 120, 2175, 1215));
    // A width and height of 0 make the rectangle empty, and controls() takes that as the sign to
    // compare the position alone. Places are relative to the parent widget, which is why this
    // label in the first frame and LabelMax in the third both sit at 120, 405.
    row("LabelInnerRadius", "&Inner Radius:", "", TwipRect(120, 405, 0, 0));
    row("TextInnerRadius", "", "Enter inner radius of ring or cone", TwipRect(1200, 360, 855, 285));
    row("LabelOuterRadius", "&Outer Radius:", "", TwipRect(120, 765, 0, 0));
    row("TextOuterRadius", "", "Enter outer radius of ring or cone", TwipRect(1200, 720, 855, 285));
    row("FrameShape", "Shape", "", TwipRect(2400, 120, 1935, 1215));
    row("OptionRing", "&Ring", "Find rings", TwipRect(240, 390, 735, 255));
    row("OptionCone", "&Cone", "Find cones", TwipRect(1080, 390, 735, 255));
    row("LabelAngle", "&Angle:", "", TwipRect(240, 765, 0, 0));
    row("ComboAngle", "", "", TwipRect(840, 720, 975, 315));
    row("FrameOptions", "Options", "", TwipRect(4440, 120, 4455, 1215));
    row("LabelMax", "&Maximum Amount:", "", TwipRect(120, 405, 0, 0));
    row("ComboMax", "", "Select maximum number of rings or cones to find",
        TwipRect(1560, 360, 855, 315));
    row("CheckNewShapes", "Include &New Shapes:", "Include new (non-official) rings or cones",
        TwipRect(120, 750, 2295, 255));
    row("LabelDecimals", "&Decimals:", "", TwipRect(2640, 405, 0, 0));
    row("ComboDecimals", "", "Select the most decimals of every scale",
        TwipRect(3480, 360, 855, 315));
    row("LabelLimit", "Limi&t:", "", TwipRect(2640, 765, 0, 0));
    row("ComboLimit", "", "Select the most solutions to keep", TwipRect(3480, 720, 855, 315));
    row("CommandFind", "&Find", "Find rings or cones", TwipRect(120, 1440, 1095, 375));
    row("CommandAbort", "&Abort", "Abort finding rings or cones", TwipRect(1320, 1440, 1095, 375));
    row("CommandAbout", "A&bout", "About Halvorn", TwipRect(2520, 1440, 1095, 375));
    row("CommandClose", "Clo&se", "Close Halvorn", TwipRect(3720, 1440, 1095, 375));
    row("ComboDisplay", "", "", TwipRect(4920, 1440, 2055, 315));
    // Unlike the other labels this one has a fixed size, since its text changes with each search.
    // It is therefore left out of the size hint check in controls().
    row("LabelStatus", "", "", TwipRect(120, 1920, 6495, 255));
    row("PictureExpand", "", "", TwipRect(6720, 1800, 135, 105));
    row("PictureMinimize", "", "", TwipRect(6720, 2040, 135, 105));
    row("Header", "", "", QRect(0, 0, Px(9000), Px(2295)));
}

void MainWindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(QRect, place);
    Window window;
    const auto* widget = window->findChild<QWidget*>(name);
    // A failed QVERIFY returns from the test, so the lines below can use the pointer without a
    // further check.
    QVERIFY(widget != nullptr);
    QCOMPARE(Caption(widget), caption);
    QCOMPARE(widget->toolTip(), tip);
    if (place.isEmpty()) {
        QCOMPARE(widget->pos(), place.topLeft());
    } else {
        QCOMPARE(widget->geometry(), place);
    }
    // For labels sized to their text, the size hint stands in for a fixed number, because the
    // width of a caption depends on the fonts of the machine.
    if (name.startsWith(QStringLiteral("Label")) && name != QStringLiteral("LabelStatus")) {
        QCOMPARE(widget->size(), widget->sizeHint());
    }
}

// Taken together, the rows ask for an inner radius that begins with a number of 0 or more and an
// outer one that begins with a number above 0. Which of the two is larger plays no part.
void MainWindowTest::enablingRule_data() {
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("outer");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("inner alone") << "10"
                                 << "" << false;
    QTest::newRow("both") << "10"
                          << "20" << true;
    QTest::newRow("outer alone") << ""
                                 << "20" << false;
    QTest::newRow("a half") << "0.5"
                            << "0.5" << true;
    QTest::newRow("negative") << "-3"
                              << "20" << false;
    QTest::newRow("zero") << "10"
                          << "0" << false;
    QTest::newRow("letters") << "abc"
                             << "20" << false;
    // Reading stops at the first character that cannot belong to the number: "12abc" counts as 12,
    // while "abc" in the row above has no number at all and keeps Find disabled.
    QTest::newRow("number then letters") << "12abc"
                                         << "20" << true;
    // The comma is no decimal sign here. "2,5" is read as 2, which is above 0 and enables Find,
    // whereas ",5" in the next row stops before any digit and gives nothing.
    QTest::newRow("comma ends the number") << "10"
                                           << "2,5" << true;
    QTest::newRow("comma before any digit") << ",5"
                                            << "20" << false;
    // Zero is allowed on the inner side alone, for a search that starts at the centre. The same 0
    // as the outer radius leaves nothing to cover, as the rows "zero" and "both zero" show.
    QTest::newRow("inner zero, from the centre") << "0"
                                                 << "20" << true;
    QTest::newRow("inner zero written with decimals") << "0.00"
                                                      << "20" << true;
    QTest::newRow("both zero") << "0"
                               << "0" << false;
    // A minus sign before a zero must not slip past the test for a value above 0.
    QTest::newRow("negative zero outer") << "20"
                                         << "-0" << false;
}

void MainWindowTest::enablingRule() {
    QFETCH(QString, inner);
    QFETCH(QString, outer);
    QFETCH(bool, enabled);
    Window window;
    // The braces fill only the two radii of the request; the rule under test depends on nothing
    // else.
    TypeRequest(*window, {inner, outer});
    QCOMPARE(Child<QPushButton>(&*window, "CommandFind")->isEnabled(), enabled);
}

void MainWindowTest::clearingARadiusDisablesFind() {
    Window window;
    TypeRequest(*window, {"10", "20"});
    auto* find = Child<QPushButton>(&*window, "CommandFind");
    QVERIFY(find->isEnabled());
    // clear() changes the text from the program, which in Qt raises textChanged but not
    // textEdited. The rule has to follow this path as well as the typed keys below.
    Child<QLineEdit>(&*window, "TextOuterRadius")->clear();
    QVERIFY(!find->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(&*window, "TextOuterRadius"), "20");
    QVERIFY(find->isEnabled());
    auto* inner = Child<QLineEdit>(&*window, "TextInnerRadius");
    // One Backspace turns "10" into "1", which is still a valid radius; the second empties the
    // box, and only then must Find be disabled.
    QTest::keyClick(inner, Qt::Key_Backspace);
    QTest::keyClick(inner, Qt::Key_Backspace);
    QVERIFY(!find->isEnabled());
}

// 0 as the inner radius searches from the centre, here to the generated
// disc (new): from 1.5 with one decimal the rings 2, 4 and 14 scaled 0.5,
// 0.3 and 0.1 leave 1, 1.2 and 1.4 to the disc.
void MainWindowTest::decimalsAndLimitReachTheSearchFromTheCentre() {
    Window window;
    TypeRequest(*window, {"0", "1.5", true, 2});
    // Index 1 is the entry "1", one decimal. Each ring n here spans n to n + 1, so ending at 1.5
    // needs the scale 1.5 / (n + 1): ring 2 gives 0.5, ring 4 gives 0.3 and ring 14 gives 0.1. A
    // ring 3 would need 0.375 and is ruled out by the single decimal.
    Child<QComboBox>(&*window, "ComboDecimals")->setCurrentIndex(1);
    PressEnter(*window);
    QCOMPARE(Status(*window), QStringLiteral("4 solutions found."));
    QCOMPARE(ListLines(*window),
             QStringList({"1: 1 ring (scaled by 1.5)", "2: 2 rings (scaled by 1, 0.5)",
                          "3: 2 rings (scaled by 1.2, 0.3)", "4: 2 rings (scaled by 1.4, 0.1)"}));

    // A fresh window is back at six decimals and a limit of 100, so the choice made above does not
    // narrow this search.
    Window more;
    TypeRequest(*more, {"0", "12", true, 6});
    // Index 1 is the entry "1000". With up to six rings from 0 to 12 there are more solutions than
    // that, so the search stops at the limit, says so in the status line, and the list holds
    // exactly 1000 lines.
    Child<QComboBox>(&*more, "ComboLimit")->setCurrentIndex(1);
    PressEnter(*more);
    QCOMPARE(Status(*more), QStringLiteral("Too many results, 1000 solutions found."));
    QCOMPARE(ListLines(*more).size(), 1000);
}

void MainWindowTest::enterSearchesAndShowsNumberedLinesAndTheTextPane() {
    Window window;
    TypeRequest(*window, {"2", "3", true, 2});
    // Shows that the last field of the request reached the box, since the start value is 3.
    // Without it the list below could be short for the wrong reason.
    QCOMPARE(Child<QComboBox>(&*window, "ComboMax")->currentText(), QStringLiteral("2"));
    PressEnter(*window);

    QCOMPARE(Status(*window), QStringLiteral("4 solutions found."));
    // Traced for 2 to 3: ring 2 fits as it is; ring 4 by 0.5 covers 2 to 2.5 and ring 5 by 0.5 the
    // rest; ring 5 by 0.4 ends at 2.4, where ring 4 by 0.6 begins; ring 8 by 0.25 ends at 2.25,
    // where ring 3 by 0.75 begins.
    QCOMPARE(ListLines(*window),
             QStringList({"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
                          "3: 2 rings (scaled by 0.4, 0.6)", "4: 2 rings (scaled by 0.25, 0.75)"}));
    QVERIFY(!window->ListPane().isHidden());
    QVERIFY(!window->TextPane().isHidden());
    QVERIFY(window->LDrawPane().isHidden());
    // No line is checked yet, so the text pane is shown but has nothing to report.
    QVERIFY(PlainText(&window->TextPane(), "TextOutput").isEmpty());
    QVERIFY(Child<QPushButton>(&*window, "CommandFind")->isEnabled());
    QVERIFY(!Child<QPushButton>(&*window, "CommandAbort")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(&*window, "TextInnerRadius"));

    // Line 2, checked from the keyboard.
    auto* list = Child<QListWidget>(&window->ListPane(), "ListOutput");
    list->setFocus();
    // Rows of the list widget count from 0 while Selected() counts from 1, so row 1 is solution 2.
    // Space toggles the check mark of the current row, which is why the row is set before the key
    // is sent.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!window->ListPane().Selected(1));
    QVERIFY(window->ListPane().Selected(2));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(PlainText(&window->TextPane(), "TextOutput"),
             Displayed("   2 : 4-4ring4.dat >NEW< scale by 0.5        (2 - 2.5)\r\n"
                       "       4-4ring5.dat >NEW< scale by 0.5        (2.5 - 3)\r\n"
                       "\r\n"));

    auto* display = Child<QComboBox>(&*window, "ComboDisplay");
    display->setFocus();
    QTest::keyClick(display, Qt::Key_Down);
    QCOMPARE(display->currentText(), QStringLiteral("Show as LDraw code"));
    QVERIFY(window->TextPane().isHidden());
    QVERIFY(!window->LDrawPane().isHidden());
    const QString ldraw = PlainText(&window->LDrawPane(), "TextLDrawOutput");
    QVERIFY(!ldraw.contains(QLatin1Char('\r')));
    // The last two lines are LDraw type 1 lines: colour 16, the position, then a 3 by 3 matrix row
    // by row. The scale 0.5 stands in the x and z places and 1 in the y place, so the ring shrinks
    // in its own plane and keeps its height.
    QCOMPARE(ldraw, Displayed("0 Solution 2:\r\n"
                              "0 -- 4-4ring4.dat >NEW< scale by 0.5        (2 - 2.5)\r\n"
                              "0 -- 4-4ring5.dat >NEW< scale by 0.5        (2.5 - 3)\r\n"
                              "1 16  0 0 0  0.5 0 0  0 1 0  0 0 0.5 4-4ring4.dat >NEW<\r\n"
                              "1 16  0 0 0  0.5 0 0  0 1 0  0 0 0.5 4-4ring5.dat >NEW<\r\n"
                              "\r\n"));

    // Every keystroke in a parameter box rebuilds the code.
    QTest::keyClicks(Child<QLineEdit>(&window->LDrawPane(), "TextOrigin0"), "7");
    // One typed character, with no Enter and no change of focus, moves the x position from 0 to 7.
    // The matrix after it stays as it was.
    QVERIFY(PlainText(&window->LDrawPane(), "TextLDrawOutput")
                .contains(QStringLiteral("1 16  7 0 0  0.5 0 0  0 1 0  0 0 0.5 4-4ring4.dat")));

    // Unchecking the last checked line leaves the pane shown and empty.
    list->setFocus();
    // Row 1 is still the current row of the list although the focus has been elsewhere, so the
    // same key now takes the check mark off again.
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!window->LDrawPane().isHidden());
    QVERIFY(PlainText(&window->LDrawPane(), "TextLDrawOutput").isEmpty());
}

// Without the exchange the search from 20 outwards could never end at 10.
void MainWindowTest::swappedRadiiSearchInnerToOuter() {
    Window window;
    TypeRequest(*window, {"20", "10", true, 1});
    PressEnter(*window);
    QCOMPARE(Status(*window), QStringLiteral("1 solutions found."));
    // The ring from 1 to 2 scaled by 10 covers 10 to 20, the one solution with a single ring. The
    // exchange happens inside the search alone: both boxes still show what was typed.
    QCOMPARE(ListLines(*window), QStringList({"1: 1 ring (scaled by 10)"}));
    QCOMPARE(Child<QLineEdit>(&*window, "TextInnerRadius")->text(), QStringLiteral("20"));
    QCOMPARE(Child<QLineEdit>(&*window, "TextOuterRadius")->text(), QStringLiteral("10"));
}

// The six first, then the families with entries in the file's order, as
// their sections name them; the chosen family is the one searched.
void MainWindowTest::angleListOffersTheCatalogueFamilies() {
    // The family 48\4-4 has an empty ring section and a cone section with one entry. The entry is
    // enough to list the family, and it is listed once although two sections name it.
    Window window("[ring1-16]\r\n1-16ring2.dat 2 3\r\n1-16ring4.dat 4 5\r\n1-16ring5.dat 5 6\r\n"
                  "[cone48\\4-4]\r\n48\\4-4con2.dat 2 3\r\n"
                  "[ring48\\4-4]\r\n[ring8\\4-4]\r\n8\\4-4ring2.dat 2 3\r\n");
    auto* angle = Child<QComboBox>(&*window, "ComboAngle");
    QCOMPARE(Items(angle),
             QStringList({"1-8", "1-4", "3-8", "2-4", "3-4", "4-4", "1-16", "48\\4-4", "8\\4-4"}));
    QCOMPARE(angle->currentText(), QStringLiteral("4-4"));

    // Index 6 is the first place after the six fixed angles, here 1-16. Its rings 2, 4 and 5 allow
    // three of the solutions for 2 to 3; the pair 0.25 and 0.75 would need rings 8 and 3, which
    // this catalogue does not have.
    angle->setCurrentIndex(6);
    TypeRequest(*window, {"2", "3", false, 2});
    PressEnter(*window);
    QCOMPARE(Status(*window), QStringLiteral("3 solutions found."));
    QCOMPARE(ListLines(*window),
             QStringList({"1: 1 ring (scaled by 1)", "2: 2 rings (scaled by 0.5, 0.5)",
                          "3: 2 rings (scaled by 0.4, 0.6)"}));
    Child<QListWidget>(&window->ListPane(), "ListOutput")->item(1)->setCheckState(Qt::Checked);
    // Entries that are not new leave the mark blank, yet "scale" starts in the same column: 13
    // characters of name and 6 blanks make 19, just as 12 characters of name and " >NEW< " do
    // elsewhere.
    QCOMPARE(PlainText(&window->TextPane(), "TextOutput"),
             Displayed("   2 : 1-16ring4.dat      scale by 0.5        (2 - 2.5)\r\n"
                       "       1-16ring5.dat      scale by 0.5        (2.5 - 3)\r\n"
                       "\r\n"));

    angle->setCurrentIndex(7);
    // The ring section of this family is empty, so a result here shows that the shape chosen
    // decides which section is searched.
    Child<QRadioButton>(&*window, "OptionCone")->setChecked(true);
    PressEnter(*window);
    QCOMPARE(ListLines(*window), QStringList({"1: 1 cone (scaled by 1)"}));
}

void MainWindowTest::missingCatalogueShowsOneError() {
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    // Declared before the timer, so it is destroyed after it and the captured reference stays
    // valid for as long as the timer can fire.
    QList<Shown> shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    // The timer has to run before the window is built, because the message box blocks inside the
    // constructor and the timer fires from the box's own event loop. It repeats, so a second box
    // would be closed and counted too instead of hanging the test.
    closer.start(10);
    MDIFormMain window(QStringLiteral("/nonexistent/folder/Halvorn.txt"));
    closer.stop();
    // Has to come before shown[0] is read: with no box the list is empty, and the failed
    // comparison leaves the test here.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Error"));
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("Error during file read: ")),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
    QCOMPARE(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The constructor carries on after the error, and the controls have their usual start values.
    QCOMPARE(Child<QComboBox>(&window, "ComboMax")->currentText(), QStringLiteral("3"));
}

void MainWindowTest::aboutBoxClosesWithKey_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void MainWindowTest::aboutBoxClosesWithKey() {
    QFETCH(int, key);
    Window window;
    QString title;
    bool closedByKey = false;
    // Queued before the click, because the click does not return while the modal box is open. The
    // call then runs inside the event loop of the box, and may use the locals by reference since
    // the test is still waiting on the click.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        // With no box open there is nothing to send a key to. The title then stays empty and the
        // comparison after the click fails.
        if (about == nullptr) {
            return;
        }
        title = about->windowTitle();
        QTest::keyClick(about, static_cast<Qt::Key>(key));
        closedByKey = about->isHidden();
        // Ends the box even if the key left it open, so that a failure shows up in closedByKey and
        // not as a test that never finishes. That is why the state is recorded first.
        about->close();
    });
    QTest::mouseClick(Child<QPushButton>(&*window, "CommandAbout"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("About Halvorn"));
    QVERIFY(closedByKey);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
