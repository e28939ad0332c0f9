// The window's places on screen, at any device pixel ratio: a least size
// that keeps the header strip whole, the focus through a resize, the About
// box centred over the window, and the frames where the panes meet.
#include "UiTestSupport.h"

#include "ui/FormOutputList.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

// A box's place in the window's image, in device pixels: its middle column
// and the rows from its top to its bottom, as Qt rounds them.
struct DeviceBox {
    int middle;
    int top;
    int bottom; // one past the last row
    int left;
};

DeviceBox InImage(const QWidget& box, const QWidget& window, qreal ratio) {
    const QRect place(box.mapTo(&window, QPoint()), box.size());
    return {qRound((place.x() + place.width() / 2) * ratio), qRound(place.y() * ratio),
            qRound((place.y() + place.height()) * ratio), qRound(place.x() * ratio)};
}

// Whether the box's frame line shows at its top or its bottom: one of the
// two outermost rows of its middle column has the colour of its left frame
// line, which lies on a whole device column.
bool FrameShows(const QImage& image, const DeviceBox& box, bool top) {
    const QRgb frame = image.pixel(box.left, (box.top + box.bottom) / 2);
    const int outer = top ? box.top : box.bottom - 1;
    const int inner = top ? box.top + 1 : box.bottom - 2;
    return image.pixel(box.middle, outer) == frame || image.pixel(box.middle, inner) == frame;
}

} // namespace

class WindowGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void shrinkingKeepsTheHeaderStripWhole();
    void resizingLeavesTheFocusWhereItIs_data();
    void resizingLeavesTheFocusWhereItIs();
    void aboutBoxIsCentredOverTheWindow();
    void framesBetweenThePanesAreWhole_data();
    void framesBetweenThePanesAreWhole();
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
    if (!window->screen()->availableGeometry().contains(window->frameGeometry())) {
        QSKIP("the window does not fit on the screen, so neither need the box");
    }
    const QPoint offset = about.center() - window->geometry().center();
    QVERIFY2(offset.isNull(),
             qPrintable(QStringLiteral("%1, %2 off centre").arg(offset.x()).arg(offset.y())));
}

void WindowGeometryTest::framesBetweenThePanesAreWhole_data() {
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("report");
    QTest::newRow("text report") << 0 << "TextOutput";
    QTest::newRow("LDraw code report") << 1 << "TextLDrawOutput";
}

// At every height of the window, whatever the device pixel ratio: the
// list's bottom frame line and the report box's top one.
void WindowGeometryTest::framesBetweenThePanesAreWhole() {
    QFETCH(int, display);
    QFETCH(QString, report);
    Window window;
    TypeRequest(*window, {"2", "3", true, 2});
    PressEnter(*window);
    Child<QComboBox>(&*window, "ComboDisplay")->setCurrentIndex(display);
    const auto* list = Child<QWidget>(&*window, "ListOutput");
    const auto* box = Child<QWidget>(&*window, qPrintable(report));
    const int start = window->height();
    for (int height = start; height < start + 8; ++height) {
        window->resize(window->width(), height);
        QTRY_COMPARE(window->height(), height);
        const QImage image = window->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        QVERIFY2(FrameShows(image, InImage(*list, *window, ratio), false),
                 qPrintable(QStringLiteral("list bottom at height %1").arg(height)));
        QVERIFY2(FrameShows(image, InImage(*box, *window, ratio), true),
                 qPrintable(QStringLiteral("report top at height %1").arg(height)));
    }
}

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
