// The picture pane: chosen by the third display entry, folded with the
// other report panes, redrawn on every check, parameter change and resize,
// copied to the clipboard as an image.
#include "UiTestSupport.h"

#include "picture/PicturePainter.h"
#include "reports/PictureScene.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputPicture.h"
#include "ui/FormOutputText.h"
#include "ui/PictureButton.h"
#include "ui/PictureView.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

// The 2..3 ring search of four solutions, shown as a picture.
void SearchAsPicture(MDIFormMain& main) {
    // The request reads inner radius 2, outer radius 3, new shapes allowed, at most 2 rings.
    // PressEnter returns once the Find command has, so the list is filled before index 2 brings up
    // the picture.
    TypeRequest(main, {"2", "3", true, 2});
    PressEnter(main);
    Child<QComboBox>(&main, "ComboDisplay")->setCurrentIndex(2);
}

void Check(MDIFormMain& main, int line, bool checked = true) {
    Child<QListWidget>(&main.ListPane(), "ListOutput")
        ->item(line - 1)
        ->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

const halvorn::PictureScene& Scene(const MDIFormMain& main) {
    return main.PicturePane().Picture().Scene();
}

QStringList Captions(const MDIFormMain& main) {
    QStringList captions;
    for (const halvorn::PictureSolution& solution : Scene(main).solutions) {
        captions << QString::fromStdString(solution.caption);
    }
    return captions;
}

bool SceneNotes(const MDIFormMain& main, const std::string& part) {
    const auto& notes = Scene(main).notes;
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& note) {
        return note.find(part) != std::string::npos;
    });
}

// Looks the button up inside the given pane, since more than one report pane has a button of this
// name. The click toggles, so the same call folds and unfolds.
void Fold(const OutputPane& pane) {
    QTest::mouseClick(Child<PictureButton>(&pane, "CommandMinimize"), Qt::LeftButton);
}

} // namespace

// Each slot builds its own Window, so no check, fold or parameter carries over from one test to
// the next.
class PicturePaneTest : public QObject {
    Q_OBJECT
private slots:
    void thirdDisplayEntryShowsThePicture();
    void checksRedrawInListOrder();
    void parameterChangesRedraw();
    void parameterChangesInTheLDrawPaneReachThePictureWhenShown();
    void allReportPanesFoldTogether();
    void resizeLaysThePictureOutAgain();
    void copyPutsAnImageOnTheClipboard();
};

void PicturePaneTest::thirdDisplayEntryShowsThePicture() {
    Window window;
    SearchAsPicture(*window);
    const FormOutputPicture& picture = window->PicturePane();
    QVERIFY(window->OutputPicture());
    QVERIFY(!window->OutputLDraw());
    QVERIFY(!picture.isHidden());
    QVERIFY(window->TextPane().isHidden());
    QVERIFY(window->LDrawPane().isHidden());
    QCOMPARE(Child<QLabel>(&picture, "LabelTitle")->text(),
             QStringLiteral("&Selected results as picture:"));
    // The picture starts at the list's height and its bottom edge meets the height of PaneArea, so
    // no strip is left between the panes or below them.
    QCOMPARE(picture.y(), window->ListPane().height());
    QCOMPARE(picture.y() + picture.height(), Child<QWidget>(&*window, "PaneArea")->height());
    // Nothing checked yet: the picture says so rather than stay blank.
    QVERIFY(SceneNotes(*window, "No solution is checked."));

    Child<QComboBox>(&*window, "ComboDisplay")->setCurrentIndex(1);
    QVERIFY(picture.isHidden());
    QVERIFY(!window->LDrawPane().isHidden());
}

void PicturePaneTest::checksRedrawInListOrder() {
    Window window;
    SearchAsPicture(*window);
    // Checked in the order 4, 2 on purpose: captions kept in click order would come out reversed
    // and fail the comparison.
    Check(*window, 4);
    Check(*window, 2);
    QCOMPARE(Captions(*window),
             QStringList({"2: 2 rings (scaled by 0.5, 0.5)", "4: 2 rings (scaled by 0.25, 0.75)"}));
    const halvorn::PictureSolution& second = Scene(*window).solutions[0];
    QCOMPARE(second.bands.size(), std::size_t{2});
    // The bands run outward and together cover the requested ring: the first starts at radius 2
    // and the second ends at 3.
    QCOMPARE(second.bands[0].inner, 2.0);
    QCOMPARE(second.bands[1].outer, 3.0);
    // The fraction is that of the search, whatever the drop-down shows now.
    Child<QComboBox>(&*window, "ComboAngle")->setCurrentIndex(0);
    // Unchecking forces a redraw after the drop-down has moved, so a span read from the drop-down
    // instead of the search would show up in the 360 degree check.
    Check(*window, 4, false);
    QCOMPARE(Captions(*window), QStringList({"2: 2 rings (scaled by 0.5, 0.5)"}));
    QCOMPARE(Scene(*window).solutions[0].bands[0].spanDegrees, 360.0);
    Check(*window, 2, false);
    QVERIFY(Captions(*window).isEmpty());
    QVERIFY(SceneNotes(*window, "No solution is checked."));
}

void PicturePaneTest::parameterChangesRedraw() {
    Window window;
    SearchAsPicture(*window);
    Check(*window, 2);
    auto* height = Child<QLineEdit>(&window->LDrawPane(), "TextOrigin3");
    // No Enter and no loss of focus follows setText, so the redraw has to come from the text
    // change itself. The value lies above 32767, which the note and the placement then show in its
    // place.
    height->setText(QStringLiteral("40000"));
    QVERIFY(SceneNotes(*window, "the LDraw code uses 32767"));
    Child<QLineEdit>(&window->LDrawPane(), "TextOrigin0")->setText(QStringLiteral("7"));
    QCOMPARE(QString::fromStdString(Scene(*window).placement),
             QStringLiteral("Origin 7, 0, 0; Height 32767; parallel to the Y-axis"));
    Child<QComboBox>(&window->LDrawPane(), "ComboOrientation")->setCurrentIndex(0);
    QCOMPARE(QString::fromStdString(Scene(*window).solutions[0].ringView),
             QStringLiteral("Looking along -X: +Y right, +Z up"));
}

// The placement is typed while the LDraw pane is shown; the picture shows
// it once it is shown itself.
void PicturePaneTest::parameterChangesInTheLDrawPaneReachThePictureWhenShown() {
    Window window;
    SearchAsPicture(*window);
    Check(*window, 2);
    auto* display = Child<QComboBox>(&*window, "ComboDisplay");
    // The edits are made with the picture hidden and the scene is read only after switching back,
    // so the test accepts a redraw at either moment. The height was not touched and stays 1.
    display->setCurrentIndex(1);
    Child<QLineEdit>(&window->LDrawPane(), "TextOrigin0")->setText(QStringLiteral("7"));
    Child<QComboBox>(&window->LDrawPane(), "ComboOrientation")->setCurrentIndex(0);
    display->setCurrentIndex(2);
    QCOMPARE(QString::fromStdString(Scene(*window).placement),
             QStringLiteral("Origin 7, 0, 0; Height 1; parallel to the X-axis"));
}

void PicturePaneTest::allReportPanesFoldTogether() {
    Window window;
    SearchAsPicture(*window);
    Check(*window, 1);
    const FormOutputPicture& picture = window->PicturePane();
    // One click in the picture pane has to fold all three report panes, including the two that are
    // hidden at the time.
    Fold(picture);
    QVERIFY(picture.Minimized());
    QVERIFY(window->TextPane().Minimized());
    QVERIFY(window->LDrawPane().Minimized());
    QVERIFY(Child<QScrollArea>(&picture, "ScrollPicture")->isHidden());
    QCOMPARE(picture.height(), Child<QLabel>(&picture, "LabelTitle")->height());
    // Folded, the picture is still there for when it opens.
    QCOMPARE(Captions(*window), QStringList({"1: 1 ring (scaled by 1)"}));

    // The text pane is brought up first so that its button can be clicked like a visible one.
    // Unfolding from a different pane than the one that folded shows that the state is shared in
    // both directions.
    Child<QComboBox>(&*window, "ComboDisplay")->setCurrentIndex(0);
    Fold(window->TextPane());
    QVERIFY(!picture.Minimized());
    QVERIFY(!window->LDrawPane().Minimized());
    Child<QComboBox>(&*window, "ComboDisplay")->setCurrentIndex(2);
    QVERIFY(!Child<QScrollArea>(&picture, "ScrollPicture")->isHidden());
    QVERIFY(picture.Picture().height() > 0);
}

void PicturePaneTest::resizeLaysThePictureOutAgain() {
    Window window;
    // Narrower than the header strip allows: the picture is what is tried.
    window->setMinimumSize(0, 0);
    // Narrow enough that the figures are below their largest size.
    window->resize(TwipSize(7080, 3900));
    SearchAsPicture(*window);
    for (int line = 1; line <= 4; ++line) {
        Check(*window, line);
    }
    const auto* scroll = Child<QScrollArea>(&window->PicturePane(), "ScrollPicture");
    const PictureView& view = window->PicturePane().Picture();
    // The width to match is the viewport's, not the scroll area's, because a vertical scroll bar
    // may take part of the latter.
    QCOMPARE(view.width(), scroll->viewport()->width());
    QCOMPARE(view.Layout().Width(), double(view.width()));
    // Four solutions do not fit: the pane scrolls.
    QVERIFY(view.height() > scroll->viewport()->height());
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    const double before = view.Layout().Solutions()[0].ring.rect.width();
    window->resize(window->width() - 150, window->height());
    // The new size may reach the view only through later events, so this check retries while the
    // event loop runs. The layout checks below rely on the width having settled.
    QTRY_COMPARE(view.width(), scroll->viewport()->width());
    QCOMPARE(view.Layout().Width(), double(view.width()));
    // A figure held at its largest size could keep its width here, which is why the window starts
    // out narrow.
    QVERIFY(view.Layout().Solutions()[0].ring.rect.width() < before);
}

void PicturePaneTest::copyPutsAnImageOnTheClipboard() {
    Window window;
    SearchAsPicture(*window);
    Check(*window, 3);
    FormOutputPicture& picture = window->PicturePane();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptied first, so that an image found afterwards can only come from this copy. The clipboard
    // is shared with the whole application, unlike the window.
    clipboard->clear();
    picture.setFocus();
    // The key goes to whichever widget really holds the focus after setFocus, as the pane may pass
    // it on to a child.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = clipboard->image();
    QVERIFY(!copied.isNull());
    const PictureView& view = picture.Picture();
    const qreal ratio = view.devicePixelRatioF();
    // The run at twice the scale does copy twice the pixels.
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    QCOMPARE(copied.width(), qRound(view.width() * ratio));
    QCOMPARE(copied.height(), qRound(view.height() * ratio));
    // The first band's middle, along the start line, has its colour.
    const auto& ring = view.Layout().Solutions()[0].ring;
    // The layout works in logical pixels and the image in device pixels, hence the factor: at
    // ratio 2 a point at (100, 40) is looked up at (200, 80).
    const QPointF middle = ring.ToPixel(2.2, 0.05) * ratio;
    // The mask drops the alpha byte, leaving red, green and blue to compare.
    QCOMPARE(copied.pixel(middle.toPoint()) & 0xffffff, halvorn::PictureColour(1));

    clipboard->clear();
    const QList<QAction*> menu = Child<PictureView>(&picture, "PicturePicture")->actions();
    QCOMPARE(menu.size(), 1);
    QCOMPARE(menu[0]->text(), QStringLiteral("&Copy Picture"));
    // Triggers the action directly, without opening a menu. The size is enough to compare, since
    // the pixels were checked above.
    menu[0]->trigger();
    QCOMPARE(clipboard->image().size(), copied.size());
}

QTEST_MAIN(PicturePaneTest)
#include "PicturePaneTest.moc"
