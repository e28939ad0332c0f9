// The window from the keyboard: copying report text, access keys and their
// scope, an access key followed at once by Enter, and the fold buttons.
#include "UiTestSupport.h"

#include "reports/LDrawReport.h"
#include "reports/TextReport.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"
#include "ui/PictureButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <utility>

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
    void tabGoesFromAPanesLastControlToItsFoldButton_data();
    void tabGoesFromAPanesLastControlToItsFoldButton();
    void sharedAccessKeysKeepToTheirArea_data();
    void sharedAccessKeysKeepToTheirArea();
    void altAOnlyAbortsWhileTheSearchRuns();
    void findKeepsItsDefaultFrameOnceTheFocusHasMovedOn();
    void accessKeysWithoutATargetDoNothing_data();
    void accessKeysWithoutATargetDoNothing();
    void accessKeyThenEnterSearchesWithTheNewChoice_data();
    void accessKeyThenEnterSearchesWithTheNewChoice();
    void everyVisibleControlHasAnAccessKeyOfItsOwn_data();
    void everyVisibleControlHasAnAccessKeyOfItsOwn();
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

void KeyboardTest::tabGoesFromAPanesLastControlToItsFoldButton_data() {
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("last");
    QTest::newRow("list") << 0 << "ListOutput";
    QTest::newRow("text report") << 0 << "TextOutput";
    // Two lines are checked: the part file's button and the part-ready
    // choices after the check box are disabled.
    QTest::newRow("LDraw code report") << 1 << "CheckPartReady";
    QTest::newRow("picture report") << 2 << "ScrollPicture";
}

// Tab goes on from a pane's last control to the pane's own fold button, and
// Shift+Tab goes back.
void KeyboardTest::tabGoesFromAPanesLastControlToItsFoldButton() {
    QFETCH(int, display);
    QFETCH(QString, last);
    Window window;
    SearchAndCheck(*window, display);
    auto* control = Child<QWidget>(&*window, qPrintable(last));
    const OutputPane* pane = nullptr;
    for (QWidget* up = control; pane == nullptr && up != nullptr; up = up->parentWidget()) {
        pane = qobject_cast<const OutputPane*>(up);
    }
    QVERIFY(pane != nullptr && pane->isVisible());
    control->setFocus();
    PressKey(*window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Child<PictureButton>(pane, "CommandMinimize"));
    PressKey(*window, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control);
}

// Where a key is shared, the control in the focus's own area wins: the
// header strip or one pane. From a pane without that key, another pane's
// control comes before the header's.
void KeyboardTest::sharedAccessKeysKeepToTheirArea_data() {
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused"); // empty: Close was pressed
    QTest::newRow("Alt+S in the header closes") << 0 << "TextInnerRadius" << int(Qt::Key_S) << "";
    QTest::newRow("Alt+S on a header button closes") << 1 << "CommandAbout" << int(Qt::Key_S) << "";
    QTest::newRow("Alt+S in the text report stays there")
        << 0 << "TextOutput" << int(Qt::Key_S) << "TextOutput";
    QTest::newRow("Alt+S in the LDraw parameters goes to the code")
        << 1 << "TextOrigin2" << int(Qt::Key_S) << "TextLDrawOutput";
    QTest::newRow("Alt+S in the list, which has no S, goes to the report")
        << 0 << "ListOutput" << int(Qt::Key_S) << "TextOutput";
    QTest::newRow("Alt+A while idle is the angle")
        << 0 << "TextOuterRadius" << int(Qt::Key_A) << "ComboAngle";
    QTest::newRow("Alt+A from a pane is the angle")
        << 1 << "TextLDrawOutput" << int(Qt::Key_A) << "ComboAngle";
    QTest::newRow("Alt+H in the header reaches the LDraw height")
        << 1 << "TextInnerRadius" << int(Qt::Key_H) << "TextOrigin3";
    QTest::newRow("Alt+L in a report reaches the list")
        << 0 << "TextOutput" << int(Qt::Key_L) << "ListOutput";
}

void KeyboardTest::sharedAccessKeysKeepToTheirArea() {
    QFETCH(int, display);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, focused);
    Window window;
    int quits = 0;
    window->SetQuit([&] { ++quits; });
    SearchAndCheck(*window, display);
    Child<QWidget>(&*window, qPrintable(from))->setFocus();
    for (int press = 1; press <= 2; ++press) {
        PressKey(*window, Qt::Key(key), Qt::AltModifier);
        if (focused.isEmpty()) {
            QCOMPARE(quits, press);
        } else {
            QCOMPARE(quits, 0);
            QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        }
    }
}

// "&Abort" shares its key with "&Angle", which is disabled with its group
// during a search.
void KeyboardTest::altAOnlyAbortsWhileTheSearchRuns() {
    Window window(Catalogue::Long());
    TypeRequest(*window, LongRequest);
    DuringSearch watcher(*window, [&] { PressKey(*window, Qt::Key_A, Qt::AltModifier); });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QVERIFY2(Status(*window).startsWith(QStringLiteral("Aborted, ")), qPrintable(Status(*window)));
}

void KeyboardTest::accessKeysWithoutATargetDoNothing_data() {
    QTest::addColumn<bool>("search");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("no control has Q or J") << false << "TextInnerRadius"
                                           << "2" << QList<int>{Qt::Key_Q, Qt::Key_J};
    QTest::newRow("Find is disabled") << false << "TextInnerRadius"
                                      << "" << QList<int>{Qt::Key_F};
    QTest::newRow("the panes are hidden before a search")
        << false << "TextOuterRadius"
        << "3" << QList<int>{Qt::Key_L, Qt::Key_X, Qt::Key_Y, Qt::Key_Z, Qt::Key_H, Qt::Key_P};
    QTest::newRow("the LDraw pane is hidden behind the text report")
        << true << "TextOuterRadius"
        << "3" << QList<int>{Qt::Key_X, Qt::Key_Y, Qt::Key_Z, Qt::Key_H,
                             Qt::Key_P, Qt::Key_Q, Qt::Key_K, Qt::Key_W};
    QTest::newRow("in the LDraw parameter row")
        << true << "TextOrigin1"
        << "0" << QList<int>{Qt::Key_Q, Qt::Key_J, Qt::Key_W};
}

// An Alt+letter that names no visible, enabled control is not typed into
// the box that has the focus, and the focus stays.
void KeyboardTest::accessKeysWithoutATargetDoNothing() {
    QFETCH(bool, search);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    Window window;
    if (search) {
        SearchAndCheck(*window, box == QStringLiteral("TextOrigin1") ? 1 : 0);
    }
    auto* edit = Child<QLineEdit>(&*window, qPrintable(box));
    edit->setFocus();
    if (!search) {
        QTest::keyClicks(edit, typed);
    }
    QCOMPARE(edit->text(), typed);
    for (const int key : keys) {
        PressKey(*window, Qt::Key(key), Qt::AltModifier);
    }
    QCOMPARE(edit->text(), typed);
    QCOMPARE(QApplication::focusWidget(), edit);
}

// As in a dialog: the button with the focus is the default one while it
// has it; anywhere else Find is, and Enter presses it.
void KeyboardTest::findKeepsItsDefaultFrameOnceTheFocusHasMovedOn() {
    Window window;
    TypeRequest(*window, {"2", "3", false, 2});
    auto* find = Child<QPushButton>(&*window, "CommandFind");
    auto* about = Child<QPushButton>(&*window, "CommandAbout");
    auto* inner = Child<QLineEdit>(&*window, "TextInnerRadius");
    inner->setFocus();
    QVERIFY(find->isDefault());
    for (QPushButton* button : {find, about}) {
        while (QApplication::focusWidget() != button) {
            PressKey(*window, Qt::Key_Tab);
        }
        QVERIFY(button->isDefault());
        QCOMPARE(find->isDefault(), button == find);
        for (const auto& [key, box] :
             {std::pair{Qt::Key_I, "TextInnerRadius"}, std::pair{Qt::Key_O, "TextOuterRadius"}}) {
            PressKey(*window, key, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromUtf8(box));
            QVERIFY2(find->isDefault(), box);
            QVERIFY(!about->isDefault());
        }
    }
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(Status(*window), QStringLiteral("Sorry, no matching rings found."));
}

// A fast typist: the access key and Enter arrive back to back, with no
// event processed between them.
void KeyboardTest::accessKeyThenEnterSearchesWithTheNewChoice_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("status");
    QTest::newRow("Alt+C") << QList<int>{Qt::Key_C} << "Sorry, no matching cones found.";
    QTest::newRow("Alt+C, Alt+R") << QList<int>{Qt::Key_C, Qt::Key_R}
                                  << "Sorry, no matching rings found.";
    QTest::newRow("Alt+N") << QList<int>{Qt::Key_N} << "4 solutions found.";
    QTest::newRow("Alt+N twice") << QList<int>{Qt::Key_N, Qt::Key_N}
                                 << "Sorry, no matching rings found.";
}

void KeyboardTest::accessKeyThenEnterSearchesWithTheNewChoice() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, status);
    Window window;
    TypeRequest(*window, {"2", "3", false, 2});
    for (const int key : keys) {
        PressKey(*window, Qt::Key(key), Qt::AltModifier);
    }
    PressKey(*window, Qt::Key_Return);
    QCOMPARE(Status(*window), status);
}

void KeyboardTest::everyVisibleControlHasAnAccessKeyOfItsOwn_data() {
    QTest::addColumn<int>("display");
    QTest::newRow("text") << 0;
    QTest::newRow("LDraw code") << 1;
    QTest::newRow("picture") << 2;
}

// No two visible controls share an Alt+letter, enabled or not, but for the
// window's two designed pairs: each report's title with Close, and Angle
// with Abort, which is only enabled while the Shape group is not.
void KeyboardTest::everyVisibleControlHasAnAccessKeyOfItsOwn() {
    QFETCH(int, display);
    Window window;
    SearchAndCheck(*window, display);
    const QSet<QString> designedPairs{QStringLiteral("CommandClose"),
                                      QStringLiteral("CommandAbort")};
    QMap<QString, QStringList> holders;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        QString caption;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            caption = button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget);
                   label != nullptr && label->buddy() != nullptr) {
            caption = label->text();
        }
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (widget->isVisible() && !key.isEmpty() &&
            !designedPairs.contains(widget->objectName())) {
            holders[key.toString()] << widget->objectName();
        }
    }
    QVERIFY(holders.size() > 10);
    for (auto holder = holders.cbegin(); holder != holders.cend(); ++holder) {
        QVERIFY2(holder.value().size() == 1,
                 qPrintable(holder.key() + QStringLiteral(": ") + holder.value().join(u' ')));
    }
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
