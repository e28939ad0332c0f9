// The window while a search runs: Esc aborts it, the inputs stay locked,
// and both ways of closing end it cleanly.
#include "UiTestSupport.h"

#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

const Request LongRequest{"1", "2", false, 8};

bool PanesHidden(const MDIFormMain& main) {
    return main.ListPane().isHidden() && main.TextPane().isHidden() && main.LDrawPane().isHidden();
}

} // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Closing the last window must not queue a quit that ends a later
    // test's event loop.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void escAbortsAndShowsWhatWasFound();
    void inputsTakeNothingDuringSearch();
    void closingTheWindowEndsTheSearchCleanly();
    void closingTheWindowWhenIdleUnloadsThePanes();
    void closeCommandRaisesAbortAndQuits();
};

void SearchWindowTest::escAbortsAndShowsWhatWasFound() {
    Window window(Catalogue::EndlessWithSolutions());
    TypeRequest(*window, LongRequest);
    int foundWhenPressed = -1;
    DuringSearch watcher(*window, [&] {
        // The first line is in; the next yield will add more unless stopped.
        foundWhenPressed = window->ListPane().ListCount();
        PressKey(*window, Qt::Key_Escape);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QCOMPARE(foundWhenPressed, 1);
    const int found = window->ListPane().ListCount();
    QVERIFY(found >= 1 && found < 100);
    QCOMPARE(Status(*window), QStringLiteral("Aborted, %1 solutions found.").arg(found));
    QCOMPARE(ListLines(*window).first(), QStringLiteral("1: 1 ring (scaled by 1)"));
    QVERIFY(!window->ListPane().isHidden());
    QVERIFY(!window->TextPane().isHidden());
    QVERIFY(!Child<QPushButton>(&*window, "CommandAbort")->isEnabled());
    QVERIFY(Child<QPushButton>(&*window, "CommandFind")->isEnabled());
}

void SearchWindowTest::inputsTakeNothingDuringSearch() {
    Window window(Catalogue::Endless());
    TypeRequest(*window, LongRequest);
    struct Seen {
        bool findEnabled = true;
        bool abortEnabled = false;
        bool framesEnabled = true;
        bool panesHidden = false;
        QString inner;
        bool cone = true;
        bool includeNew = true;
        QString statusAfterEnter;
        bool ldrawShown = true;
    } seen;
    DuringSearch watcher(*window, [&] {
        seen.findEnabled = Child<QPushButton>(&*window, "CommandFind")->isEnabled();
        seen.abortEnabled = Child<QPushButton>(&*window, "CommandAbort")->isEnabled();
        seen.framesEnabled = false;
        for (const char* frame : {"FrameRadii", "FrameShape", "FrameOptions"}) {
            seen.framesEnabled =
                seen.framesEnabled || Child<QGroupBox>(&*window, frame)->isEnabled();
        }
        seen.panesHidden = PanesHidden(*window);
        auto* inner = Child<QLineEdit>(&*window, "TextInnerRadius");
        QTest::keyClicks(inner, "9");
        seen.inner = inner->text();
        QTest::mouseClick(Child<QRadioButton>(&*window, "OptionCone"), Qt::LeftButton);
        seen.cone = Child<QRadioButton>(&*window, "OptionCone")->isChecked();
        QTest::mouseClick(Child<QCheckBox>(&*window, "CheckNewShapes"), Qt::LeftButton);
        seen.includeNew = Child<QCheckBox>(&*window, "CheckNewShapes")->isChecked();
        QTest::keyClick(Child<QWidget>(&*window, "Header"), Qt::Key_Return);
        seen.statusAfterEnter = Status(*window);
        // The display drop-down stays open and does nothing while the panes are hidden.
        Child<QComboBox>(&*window, "ComboDisplay")->setCurrentIndex(1);
        seen.ldrawShown = !window->LDrawPane().isHidden();
        PressKey(*window, Qt::Key_Escape);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QVERIFY(!seen.findEnabled);
    QVERIFY(seen.abortEnabled);
    QVERIFY(!seen.framesEnabled);
    QVERIFY(seen.panesHidden);
    QCOMPARE(seen.inner, QStringLiteral("1"));
    QVERIFY(!seen.cone);
    QVERIFY(!seen.includeNew);
    QCOMPARE(seen.statusAfterEnter, QStringLiteral("Please wait... "));
    QVERIFY(!seen.ldrawShown);
    QCOMPARE(Status(*window), QStringLiteral("Aborted, 0 solutions found."));
    // The display mode chosen during the search decides the pane shown after it.
    QVERIFY(!window->LDrawPane().isHidden());
    QVERIFY(window->TextPane().isHidden());
}

// The close request arrives inside the search's yield; the window must not
// go away under the search, and must go once the search has unwound.
void SearchWindowTest::closingTheWindowEndsTheSearchCleanly() {
    Window window(Catalogue::Endless());
    TypeRequest(*window, LongRequest);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MDIFormMain> main = window.main.release();
    bool openAfterRequest = false;
    DuringSearch watcher(*main, [&] {
        // As the window system asks: through the platform window.
        main->windowHandle()->close();
        openAfterRequest = main != nullptr && main->isVisible();
    });
    PressEnter(*main);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QVERIFY(openAfterRequest);
    QVERIFY(main != nullptr);
    QVERIFY(!main->isVisible());
    QCOMPARE(Status(*main), QStringLiteral("Aborted, 0 solutions found."));
    QVERIFY(PanesHidden(*main));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(main == nullptr);
}

void SearchWindowTest::closingTheWindowWhenIdleUnloadsThePanes() {
    Window window;
    TypeRequest(*window, {"2", "3", true, 2});
    PressEnter(*window);
    QVERIFY(!window->ListPane().isHidden());
    QVERIFY(window->windowHandle()->close());
    QVERIFY(!window->isVisible());
    QVERIFY(PanesHidden(*window));
}

void SearchWindowTest::closeCommandRaisesAbortAndQuits() {
    Window window(Catalogue::Endless());
    TypeRequest(*window, LongRequest);
    int quits = 0;
    bool abortRaised = false;
    window->SetQuit([&] {
        ++quits;
        abortRaised = halvorn::AbortSearch;
    });
    DuringSearch watcher(*window, [&] {
        QTest::mouseClick(Child<QPushButton>(&*window, "CommandClose"), Qt::LeftButton);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QCOMPARE(quits, 1);
    QVERIFY(abortRaised);
}

QTEST_MAIN(SearchWindowTest)
#include "SearchWindowTest.moc"
