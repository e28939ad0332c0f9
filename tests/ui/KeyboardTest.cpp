// The window from the keyboard: copying report text, access keys and their
// scope, an access key followed at once by Enter, and the fold buttons.
#include "UiTestSupport.h"

#include "reports/Reports.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"
#include "ui/PictureButton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace halvorn;
using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

// A finished search from 2 to 3 with solutions 2 and 4 checked, shown in
// the report pane of the given display mode.
void SearchAndCheck(MDIFormMain& main, int display) {
    TypeRequest(main, {"2", "3", true, 2});
    PressEnter(main);
    Child<QComboBox>(&main, "ComboDisplay")->setCurrentIndex(display);
    auto* items = Child<QListWidget>(&main, "ListOutput");
    items->item(1)->setCheckState(Qt::Checked);
    items->item(3)->setCheckState(Qt::Checked);
}

QString ReportText(const MDIFormMain& main, int display) {
    const FormOutputList& list = main.ListPane();
    const std::string report =
        display == 0 ? TextReport(list.ListCount(), list.SelectedLines())
                     : LDrawReport(list.ListCount(), list.SelectedLines(), LDrawParameters{});
    return QString::fromStdString(report);
}

QPlainTextEdit* ReportBox(const MDIFormMain& main, int display) {
    return Child<QPlainTextEdit>(&main, display == 0 ? "TextOutput" : "TextLDrawOutput");
}

// Selects from `from` to `to` (0-based character positions in the box).
void Select(QPlainTextEdit* box, int from, int to) {
    QTextCursor cursor(box->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// Where position `position` of the box lies in the report, whose line ends
// take two characters where the box has one.
int ReportIndex(const QPlainTextEdit* box, int position) {
    return position + box->document()->findBlock(position).blockNumber();
}

void CopyByMenu(QPlainTextEdit* box) {
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-copy")) {
            QVERIFY(action->isEnabled());
            action->trigger();
            return;
        }
    }
    QFAIL("no Copy in the context menu");
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void copyingKeepsTheReportText_data();
    void copyingKeepsTheReportText();
    void foldButtonsFromTheKeyboard_data() { copyingKeepsTheReportText_data(); }
    void foldButtonsFromTheKeyboard();
};

void KeyboardTest::copyingKeepsTheReportText_data() {
    QTest::addColumn<int>("display");
    QTest::newRow("text report") << 0;
    QTest::newRow("LDraw code report") << 1;
}

// The box holds each line as a block; what is copied is the report's own
// text, line ends and all.
void KeyboardTest::copyingKeepsTheReportText() {
    QFETCH(int, display);
    Window window;
    SearchAndCheck(*window, display);
    const QString report = ReportText(*window, display);
    QVERIFY(report.count(QStringLiteral("\r\n")) >= 3);
    QPlainTextEdit* box = ReportBox(*window, display);
    QClipboard* clipboard = QApplication::clipboard();

    box->setFocus();
    clipboard->clear();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), report);

    // From the middle of the second line to the middle of the fourth.
    const int from = box->document()->findBlockByNumber(1).position() + 3;
    const int to = box->document()->findBlockByNumber(3).position() + 5;
    const QString part =
        report.mid(ReportIndex(box, from), ReportIndex(box, to) - ReportIndex(box, from));
    QVERIFY(part.count(QStringLiteral("\r\n")) == 2);

    Select(box, from, to);
    clipboard->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), part);

    clipboard->clear();
    CopyByMenu(box);
    QCOMPARE(clipboard->text(), part);
}

// Tab reaches each fold button, Space presses it, and the focused one looks
// different from the others while keeping its place, size and picture.
void KeyboardTest::foldButtonsFromTheKeyboard() {
    QFETCH(int, display);
    Window window;
    SearchAndCheck(*window, display);
    const OutputPane* report =
        display == 0 ? static_cast<const OutputPane*>(&window->TextPane()) : &window->LDrawPane();
    const QList<const OutputPane*> panes{&window->ListPane(), report};
    QList<QWidget*> reached;
    for (int i = 0; i < 60; ++i) {
        PressKey(*window, Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    for (const OutputPane* pane : panes) {
        auto* button = Child<PictureButton>(pane, "CommandMinimize");
        QVERIFY2(reached.contains(button), qPrintable(pane->objectName()));
        const QRect place = button->geometry();
        QCOMPARE(place.size(), QSize(9, 7));
        const QImage picture = button->Picture().toImage();

        window->ListPane().setFocus();
        const QImage unfocused = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        QVERIFY2(button->grab().toImage() != unfocused, "the focus does not show");
        QCOMPARE(button->geometry(), place);

        QVERIFY(!pane->Minimized());
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(pane->Minimized());
        QVERIFY(button->Picture().toImage() != picture);
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(!pane->Minimized());
        QCOMPARE(button->Picture().toImage(), picture);
        QCOMPARE(button->size(), QSize(9, 7));
    }
    // A click with the mouse leaves the focus where it was.
    auto* list = Child<QListWidget>(&*window, "ListOutput");
    list->setFocus();
    QTest::mouseClick(Child<PictureButton>(report, "CommandMinimize"), Qt::LeftButton);
    QVERIFY(report->Minimized());
    QVERIFY(list->hasFocus());
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
