// The window's places on screen, at any device pixel ratio: a least size
// that keeps the header strip whole, the focus through a resize, and the
// About box centred over the window.
#include "UiTestSupport.h"

#include "ui/FormOutputList.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

class WindowGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void shrinkingKeepsTheHeaderStripWhole();
    void resizingLeavesTheFocusWhereItIs_data();
    void resizingLeavesTheFocusWhereItIs();
    void aboutBoxIsCentredOverTheWindow();
};

void WindowGeometryTest::shrinkingKeepsTheHeaderStripWhole() {
    Window window;
    const QSize start = window->size();
    auto* header = Child<QWidget>(&*window, "Header");
    window->resize(40, 30);
    QTRY_COMPARE(window->size(), window->minimumSize());
    QVERIFY(window->width() <= start.width());
    QVERIFY(window->height() <= start.height());
    const QRect inside = window->rect();
    QVERIFY(inside.contains(header->geometry()));
    for (const QWidget* control : header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(header->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    window->resize(start);
    QTRY_COMPARE(window->size(), start);
}

void WindowGeometryTest::resizingLeavesTheFocusWhereItIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("inner radius") << "TextInnerRadius";
    QTest::newRow("Find") << "CommandFind";
    QTest::newRow("list") << "ListOutput";
    QTest::newRow("text report") << "TextOutput";
}

void WindowGeometryTest::resizingLeavesTheFocusWhereItIs() {
    QFETCH(QString, focus);
    Window window;
    TypeRequest(*window, {"2", "3", true, 2});
    PressEnter(*window);
    QVERIFY(!window->ListPane().isHidden());
    auto* control = Child<QWidget>(&*window, qPrintable(focus));
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);
    const QSize start = window->size();
    for (const QSize size : {start + QSize(120, 90), start}) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        QCOMPARE(QApplication::focusWidget(), control);
    }
}

// Whatever frames the window system draws around the windows, or none: the
// test runs once on a platform without them.
void WindowGeometryTest::aboutBoxIsCentredOverTheWindow() {
    Window window;
    window->move(60, 50);
    QRect about;
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        about = box->geometry();
        box->close();
    });
    QTest::mouseClick(Child<QPushButton>(&*window, "CommandAbout"), Qt::LeftButton);
    QVERIFY(about.isValid());
    const QPoint offset = about.center() - window->geometry().center();
    QVERIFY2(offset.isNull(),
             qPrintable(QStringLiteral("%1, %2 off centre").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
