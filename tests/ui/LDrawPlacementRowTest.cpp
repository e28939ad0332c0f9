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

class LDrawPlacementRowTest : public QObject {
    Q_OBJECT
private slots:
    void partReadyCodeOfTheCheckedSolution();
    void aFieldThatDoesNotReadHidesTheCode();
    void copiesThePartFileOfTheOneCheckedSolution();
};

namespace {

// Rings from 2 to 3 with list line `line` checked, the LDraw pane shown.
void CheckRingSolution(MDIFormMain& main, int line) {
    TypeRequest(main, {"2", "3", true, 2});
    PressEnter(main);
    Child<QComboBox>(&main, "ComboDisplay")->setCurrentIndex(1);
    Child<QListWidget>(&main, "ListOutput")->item(line - 1)->setCheckState(Qt::Checked);
}

QString Code(const MDIFormMain& main) {
    return Child<QPlainTextEdit>(&main.LDrawPane(), "TextLDrawOutput")->toPlainText();
}

} // namespace

void LDrawPlacementRowTest::partReadyCodeOfTheCheckedSolution() {
    Window window;
    CheckRingSolution(*window, 1);
    const FormOutputLDraw& pane = window->LDrawPane();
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
    turn->clear();
    QTest::keyClicks(turn, QStringLiteral("90"));
    auto* colour = Child<QLineEdit>(&pane, "TextColour");
    colour->clear();
    QTest::keyClicks(colour, QStringLiteral("4"));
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
        bool part;
    };
    for (const Field& field :
         {Field{"TextRotation", "400", false}, Field{"TextColour", "0x2FF", false},
          Field{"TextOrigin3", "0", true}, Field{"TextOrigin3", "1.23456", true},
          Field{"TextOrigin0", "2a", true}}) {
        Child<QCheckBox>(&pane, "CheckPartReady")->setChecked(field.part);
        auto* box = Child<QLineEdit>(&pane, field.box);
        const QString before = box->text();
        box->setText(QString::fromLatin1(field.text));
        QVERIFY2(Code(*window).isEmpty(), field.box);
        QVERIFY(box->property("invalid").toBool());
        QVERIFY(!box->toolTip().isEmpty());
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
    Child<QListWidget>(&*window, "ListOutput")->item(0)->setCheckState(Qt::Checked);
    QVERIFY(!copy->isEnabled());
}

QTEST_MAIN(LDrawPlacementRowTest)
#include "LDrawPlacementRowTest.moc"
