// The window's places on screen, at any device pixel ratio: a least size
// that keeps the header strip whole.
#include "UiTestSupport.h"

#include <QTest>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

class WindowGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void shrinkingKeepsTheHeaderStripWhole();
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

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
