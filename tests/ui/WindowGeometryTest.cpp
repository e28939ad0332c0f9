// The window's places on screen, at any device pixel ratio: a least size
// that keeps the header strip whole, and the focus through a resize.
#include "UiTestSupport.h"

#include "ui/FormOutputList.h"

#include <QApplication>
#include <QTest>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

class WindowGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void shrinkingKeepsTheHeaderStripWhole();
    void resizingLeavesTheFocusWhereItIs_data();
    void resizingLeavesTheFocusWhereItIs();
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

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
