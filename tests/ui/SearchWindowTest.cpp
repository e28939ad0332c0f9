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
#include <QTimer>
#include <QWindow>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

class SearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Closing the last window must not queue a quit that ends a later
    // test's event loop.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void escAbortsAndShowsWhatWasFound();
    void escJustBeforeTheSearchStillAborts();
    void aboutBoxSuspendsTheSearch();
    void inputsTakeNothingDuringSearch();
    void closingTheWindowEndsTheSearchCleanly();
    void closingTheWindowWhenIdleUnloadsThePanes();
    void closeCommandRaisesAbortAndQuits();
};

void SearchWindowTest::escAbortsAndShowsWhatWasFound() {
    Window window(Catalogue::Long());
    TypeRequest(*window, LongRequest);
    int foundWhenPressed = -1;
    DuringSearch watcher(*window, [&] {
        foundWhenPressed = window->ListPane().ListCount();
        PressKey(*window, Qt::Key_Escape);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    const int found = window->ListPane().ListCount();
    // Chains that match while the levels wind down are still stored.
    QVERIFY(found >= foundWhenPressed && found < 100);
    QCOMPARE(Status(*window), QStringLiteral("Aborted, %1 solutions found.").arg(found));
    QCOMPARE(ListLines(*window).first(), QStringLiteral("1: 1 ring (scaled by 1)"));
    QVERIFY(!window->ListPane().isHidden());
    QVERIFY(!window->TextPane().isHidden());
    QVERIFY(!Child<QPushButton>(&*window, "CommandAbort")->isEnabled());
    QVERIFY(Child<QPushButton>(&*window, "CommandFind")->isEnabled());
}

// The search clears AbortSearch as it starts; an Esc pressed in the events
// that the Find command lets run just before must still stop it.
void SearchWindowTest::escJustBeforeTheSearchStillAborts() {
    Window window(Catalogue::Long());
    TypeRequest(*window, LongRequest);
    DuringSearch watcher(
        *window, [&] { PressKey(*window, Qt::Key_Escape); }, AboutToSearch);
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QVERIFY2(Status(*window).startsWith(QStringLiteral("Aborted, ")), qPrintable(Status(*window)));
}

void SearchWindowTest::inputsTakeNothingDuringSearch() {
    Window window(Catalogue::Long());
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
    QVERIFY(seen.statusAfterEnter.startsWith(Searching));
    QVERIFY(!seen.ldrawShown);
    QVERIFY(Status(*window).startsWith(QStringLiteral("Aborted, ")));
    // The display mode chosen during the search decides the pane shown after it.
    QVERIFY(!window->LDrawPane().isHidden());
    QVERIFY(window->TextPane().isHidden());
}

// The close request arrives inside the search's yield; the window must not
// go away under the search, and must go once the search has unwound.
void SearchWindowTest::closingTheWindowEndsTheSearchCleanly() {
    Window window(Catalogue::Long());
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
    QVERIFY(Status(*main).startsWith(QStringLiteral("Aborted, ")));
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

// The About box runs its own event loop inside the search's yield; the
// search waits for it and goes on, still answering Esc, once it is closed.
void SearchWindowTest::aboutBoxSuspendsTheSearch() {
    Window window(Catalogue::Long());
    TypeRequest(*window, LongRequest);
    QString shown;
    DuringSearch watcher(*window, [&] {
        QTimer::singleShot(0, [&shown] {
            QWidget* about = QApplication::activeModalWidget();
            shown = about != nullptr ? about->windowTitle() : QString();
            if (about != nullptr) {
                QTest::keyClick(about, Qt::Key_Escape);
            }
        });
        QTest::mouseClick(Child<QPushButton>(&*window, "CommandAbout"), Qt::LeftButton);
        PressKey(*window, Qt::Key_Escape);
    });
    PressEnter(*window);
    QVERIFY(watcher.Fired());
    QVERIFY(!watcher.Rescued());
    QCOMPARE(shown, QStringLiteral("About Halvorn"));
    QVERIFY(Status(*window).startsWith(QStringLiteral("Aborted, ")));
}

void SearchWindowTest::closeCommandRaisesAbortAndQuits() {
    Window window(Catalogue::Long());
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
