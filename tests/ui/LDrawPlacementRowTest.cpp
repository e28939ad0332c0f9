// The LDraw pane's placement row: the turn and colour, part-ready code and
// its choices, the field that keeps the code from being shown, and the part
// file of the one checked solution on the clipboard.
#include "UiTestSupport.h"

#include "reports/PartReady.h"
#include "ui/FormOutputLDraw.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace halvorn;
using namespace halvorn::ui;
using namespace halvorn::ui::testing;

// Checks how the LDraw pane turns its fields and the checked solution into shown code and into a
// part file on the clipboard. Each test builds its own window, and CheckRingSolution runs the
// search, shows the pane and checks one list line before any field is touched. The tests then
// change fields and read back the code box, the clipboard, the focus or the copy button's state.
// Only the clipboard outlives a window, so the test that reads it clears it first.
class LDrawPlacementRowTest : public QObject {
    Q_OBJECT
private slots:
    void partReadyCodeOfTheCheckedSolution();
    void aFieldThatDoesNotReadHidesTheCode();
    void copiesThePartFileOfTheOneCheckedSolution();
    void tabGoesThroughThePaneInReadingOrder();
    void copyIsDisabledWhileThePartFileCannotBeMade_data();
    void copyIsDisabledWhileThePartFileCannotBeMade();
};

namespace {

// Rings from 2 to 3 with list line `line` checked, the LDraw pane shown.
void CheckRingSolution(MDIFormMain& main, int line) {
    TypeRequest(main, {"2", "3", true, 2});
    PressEnter(main);
    Child<QComboBox>(&main, "ComboDisplay")->setCurrentIndex(1);
    Child<QListWidget>(&main, "ListOutput")->item(line - 1)->setCheckState(Qt::Checked);
}

// Gives an empty string while the code is hidden, because the placeholder shown in its stead is
// not part of toPlainText.
QString Code(const MDIFormMain& main) {
    return Child<QPlainTextEdit>(&main.LDrawPane(), "TextLDrawOutput")->toPlainText();
}

} // namespace

// Reads the code twice from one window: first with part-ready off, then with it on and the edges,
// face, turn and colour changed. No Enter follows the changes, so the box has to keep up with the
// fields by itself.
void LDrawPlacementRowTest::partReadyCodeOfTheCheckedSolution() {
    Window window;
    CheckRingSolution(*window, 1);
    const FormOutputLDraw& pane = window->LDrawPane();
    // The expected text is written with the report's two-character line ends, while toPlainText
    // gives one character for each, hence Displayed.
    QCOMPARE(Code(*window), Displayed(QStringLiteral(
                                "0 Solution 1:\r\n"
                                "0 -- 4-4ring2.dat >NEW< scale by 1          (2 - 3)\r\n"
                                "1 16  0 0 0  1 0 0  0 1 0  0 0 1 4-4ring2.dat >NEW<\r\n\r\n")));
    QVERIFY(!Child<QCheckBox>(&pane, "CheckEdges")->isEnabled());
    Child<QCheckBox>(&pane, "CheckPartReady")->setChecked(true);
    QVERIFY(Child<QCheckBox>(&pane, "CheckEdges")->isEnabled());
    Child<QCheckBox>(&pane, "CheckEdges")->setChecked(true);
    Child<QComboBox>(&pane, "ComboRingFace")->setCurrentIndex(1);
    auto* turn = Child<QLineEdit>(&pane, "TextRotation");
    // Typed keys are added to what the field already holds, so it is emptied first.
    turn->clear();
    QTest::keyClicks(turn, QStringLiteral("90"));
    auto* colour = Child<QLineEdit>(&pane, "TextColour");
    colour->clear();
    QTest::keyClicks(colour, QStringLiteral("4"));
    // The quarter turn shows in the matrix: the identity 1 0 0 0 1 0 0 0 1 becomes 0 0 1 0 1 0 -1
    // 0 0. Both edge lines carry the same turn scaled in x and z by the radii 2 and 3. Colour 4
    // goes to the ring alone; the edges keep 24.
    QCOMPARE(Code(*window),
             Displayed(QStringLiteral("0 // Solution 1\r\n"
                                      "0 // 4-4ring2.dat scale 1 (2 - 3)\r\n"
                                      "0 // New primitives, not in the library: 4-4ring2.dat\r\n"
                                      "0 BFC INVERTNEXT\r\n"
                                      "1 4 0 0 0 0 0 1 0 1 0 -1 0 0 4-4ring2.dat\r\n"
                                      "1 24 0 0 0 0 0 2 0 1 0 -2 0 0 4-4edge.dat\r\n"
                                      "1 24 0 0 0 0 0 3 0 1 0 -3 0 0 4-4edge.dat\r\n\r\n")));
}

void LDrawPlacementRowTest::aFieldThatDoesNotReadHidesTheCode() {
    Window window;
    CheckRingSolution(*window, 1);
    const FormOutputLDraw& pane = window->LDrawPane();
    struct Field {
        const char* box;
        const char* text;
        // Whether part-ready code is switched on before the text is entered.
        bool part;
    };
    for (const Field& field :
         {Field{"TextRotation", "400", false}, Field{"TextColour", "0x2FF", false},
          Field{"TextOrigin3", "0", true}, Field{"TextOrigin3", "1.23456", true},
          Field{"TextOrigin0", "2a", true}}) {
        Child<QCheckBox>(&pane, "CheckPartReady")->setChecked(field.part);
        auto* box = Child<QLineEdit>(&pane, field.box);
        // Putting the old text back must bring the code back, which also gives the next case a
        // readable pane to start from.
        const QString before = box->text();
        box->setText(QString::fromLatin1(field.text));
        QVERIFY2(Code(*window).isEmpty(), field.box);
        QVERIFY(box->property("invalid").toBool());
        QVERIFY(!box->toolTip().isEmpty());
        // The reason is told twice, as the field's tool tip and in the emptied code box, and the
        // two must agree.
        QCOMPARE(Child<QPlainTextEdit>(&pane, "TextLDrawOutput")->placeholderText(),
                 box->toolTip());
        box->setText(before);
        QVERIFY(!box->property("invalid").toBool());
        QVERIFY(!Code(*window).isEmpty());
    }
}

void LDrawPlacementRowTest::copiesThePartFileOfTheOneCheckedSolution() {
    Window window;
    CheckRingSolution(*window, 2);
    const FormOutputLDraw& pane = window->LDrawPane();
    auto* copy = Child<QPushButton>(&pane, "CommandCopyPartFile");
    QVERIFY(copy->isEnabled());
    QApplication::clipboard()->clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("0 <Part description>\r\n0 Name: ")));
    QVERIFY(copied.contains(QStringLiteral("\r\n0 !LDRAW_ORG Unofficial_Part\r\n")));
    QVERIFY(copied.contains(QStringLiteral("\r\n0 BFC CERTIFY CCW\r\n")));
    QVERIFY(copied.endsWith(QStringLiteral(".dat\r\n")));
    QVERIFY(!copied.contains(QStringLiteral("Solution")));
    // Whole, and of the checked line's solution.
    QCOMPARE(copied, QString::fromStdString(PartFile(2, pane.Parameters()).text));
    // A second checked line leaves no single solution to copy. This comes last because it disables
    // the button.
    Child<QListWidget>(&*window, "ListOutput")->item(0)->setCheckState(Qt::Checked);
    QVERIFY(!copy->isEnabled());
}

// Tab walks the pane's fields as they are read, row after row, left to
// right, then its fold button, and Shift+Tab walks them back.
void LDrawPlacementRowTest::tabGoesThroughThePaneInReadingOrder() {
    Window window;
    CheckRingSolution(*window, 1);
    const FormOutputLDraw& pane = window->LDrawPane();
    // Tab skips disabled controls. Part-ready enables the choices after it, and the one checked
    // solution enables the copy button, so all 14 names can be reached.
    Child<QCheckBox>(&pane, "CheckPartReady")->setChecked(true);
    const QStringList order{"TextOrigin0",         "TextOrigin1",      "TextOrigin2",
                            "TextOrigin3",         "ComboOrientation", "TextRotation",
                            "TextColour",          "CheckPartReady",   "CheckFourDecimals",
                            "CheckEdges",          "ComboRingFace",    "ComboConeFace",
                            "CommandCopyPartFile", "CommandMinimize"};
    Child<QWidget>(&pane, "TextOrigin0")->setFocus();
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (qsizetype step = 1; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, order);
    QStringList backward{QApplication::focusWidget()->objectName()};
    for (qsizetype step = 1; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Prepending turns the backward walk round, so both walks compare with the same list.
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, order);
}

void LDrawPlacementRowTest::copyIsDisabledWhileThePartFileCannotBeMade_data() {
    // Each row is a field and a text that makes the part file impossible; the test function runs
    // once per row.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("turn past the largest double") << "TextRotation"
                                                  << "1e999";
    QTest::newRow("colour out of range") << "TextColour"
                                         << "512";
    QTest::newRow("height 0") << "TextOrigin3"
                              << "0";
    QTest::newRow("origin not a number") << "TextOrigin0"
                                         << "x";
}

// The button is for a part file that can be made: while a field keeps it
// from being made, the button is disabled rather than do nothing.
void LDrawPlacementRowTest::copyIsDisabledWhileThePartFileCannotBeMade() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    Window window;
    // Part-ready stays off here, so the height and origin rows show that the button judges the
    // fields even when the shown code is not part-ready.
    CheckRingSolution(*window, 2);
    const FormOutputLDraw& pane = window->LDrawPane();
    auto* copy = Child<QPushButton>(&pane, "CommandCopyPartFile");
    auto* box = Child<QLineEdit>(&pane, qPrintable(field));
    const QString good = box->text();
    QVERIFY(copy->isEnabled());
    box->clear();
    QTest::keyClicks(box, text);
    // Checked only after the last key, since a text can be readable on the way: 512 passes through
    // 5 and 51.
    QVERIFY(!copy->isEnabled());
    box->clear();
    QTest::keyClicks(box, good);
    QVERIFY(copy->isEnabled());
}

// Supplies the main function with the QApplication that widgets and the clipboard need. The moc
// file is included because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(LDrawPlacementRowTest)
#include "LDrawPlacementRowTest.moc"
