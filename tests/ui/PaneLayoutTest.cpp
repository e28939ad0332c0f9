// The pane area: how SizeForms shares it out, folding the panes to their
// title lines, the two fold pictures, the list pane's lines, and captions
// that fit their places.
#include "UiTestSupport.h"

#include "ui/CaptionFont.h"
#include "ui/FittingComboBox.h"
#include "ui/FormAbout.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"
#include "ui/PictureButton.h"
#include "ui/Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

using namespace halvorn::ui;
using namespace halvorn::ui::testing;

namespace {

// The pane area begins below the header, so a window height is this value plus the height of the
// area. At 15 twips to the pixel it comes to 153 pixels.
const int HeaderHeight = Px(2295);

// The picture as rows of '#' (black) and ' ' (transparent).
QStringList Rows(const QPixmap& picture) {
    const QImage image = picture.toImage();
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Anything neither fully transparent nor opaque black becomes '?', which occurs in
            // neither of the expected pictures. A smoothed edge or a wrong colour therefore fails
            // the comparison and shows its place in the output.
            row += pixel.alpha() == 0           ? QLatin1Char(' ')
                   : pixel == QColor(Qt::black) ? QLatin1Char('#')
                                                : QLatin1Char('?');
        }
        rows << row;
    }
    return rows;
}

// Seven rows of nine pixels: two arrowheads pointing at each other for folding, and in ExpandArt
// the same two pointing apart.
const QStringList MinimizeArt{"#########", "  #####  ", "    #    ", "         ",
                              "    #    ", "  #####  ", "#########"};
const QStringList ExpandArt{"    #    ", "  #####  ", "#########", "         ",
                            "#########", "  #####  ", "    #    "};

// The button shows what the next click will do, so an open pane gives MinimizeArt and a folded one
// ExpandArt.
QStringList ButtonRows(const OutputPane& pane) {
    return Rows(Child<PictureButton>(&pane, "CommandMinimize")->Picture());
}

// A click toggles, so calling this on a folded pane opens it again;
// foldedTextPaneShowsLDrawPaneFolded uses it both ways.
void Fold(const OutputPane& pane) {
    QTest::mouseClick(Child<PictureButton>(&pane, "CommandMinimize"), Qt::LeftButton);
}

// Measured from the label at run time, because the height of a title line follows the font and
// cannot be written down as a number.
int TitleHeight(const OutputPane& pane) {
    return Child<QLabel>(&pane, "LabelTitle")->height();
}

// A finished search with its list and the text report pane shown.
void Search(MDIFormMain& main) {
    // Four solutions result, enough for the tests that check the second and fourth lines. Panes
    // have to be brought up this way before their layout is tested, since resizing does not move
    // them earlier.
    TypeRequest(main, {"2", "3", true, 2});
    PressEnter(main);
}

// Each of the longest family names, for the Angle box.
const QByteArray LongNames = "[ring48\\11-48]\r\n48\\11-48ring9.dat 9 10\r\n"
                             "[ring48\\19-24]\r\n48\\19-24ring1.dat 1 2\r\n"
                             "[cone48\\11-24]\r\n48\\11-24con1.dat 1 2\r\n";

void SetPaneAreaHeight(MDIFormMain& main, int height) {
    main.resize(main.width(), HeaderHeight + height);
    // A resize may take effect only after events have been handled, so this keeps the event loop
    // running until the height arrives or the wait times out. Reading pane geometry straight after
    // resize() could give the old layout.
    QTRY_COMPARE(main.height(), HeaderHeight + height);
}

} // namespace

class PaneLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void sizeForms_data();
    void sizeForms();
    void resizingBeforeTheFirstSearchMovesNoPane();
    void foldedTextPaneShowsLDrawPaneFolded();
    void foldPictures();
    void listLines();
    void paneControls();
    void reportFontKeepsColumns();
    void captionsFitTheirPlaces();
    void longFamilyNamesKeepTheWindowsFont();
    void angleBoxShowsLongFamilyNames();
};

// Heights in pixels; -1 stands for a title line's height.
void PaneLayoutTest::sizeForms_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("foldList");
    QTest::addColumn<bool>("foldReports");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("reportTop");
    QTest::addColumn<int>("reportHeight");
    const int title = -1;
    // The area is 200 pixels and each pane gets 100, since half of it is still below the list's
    // cap.
    QTest::newRow("3000 twips, half each") << Px(3000) << false << false << 100 << 100 << 100;
    // Half of 400 pixels would be 200, but the list stops at 2000 twips, which is 133 pixels. The
    // report pane starts there and takes the remaining 267.
    QTest::newRow("6000 twips, list capped at 2000")
        << Px(6000) << false << false << 133 << 133 << 267;
    // A folded list gives up all but its title line, and the cap no longer matters: the report
    // pane gets the rest of the area.
    QTest::newRow("list folded") << Px(6000) << true << false << title << title << Px(6000) - 1;
    QTest::newRow("reports folded")
        << Px(6000) << false << true << Px(6000) - 1 << Px(6000) - 1 << title;
    QTest::newRow("both folded") << Px(6000) << true << true << title << title << title;
    // With no room at all the list keeps its title line and the report pane goes to height 0, not
    // to a negative one.
    QTest::newRow("no height") << 0 << false << false << title << title << 0;
}

// In the rows, "Px(6000) - 1" stands for the area less one title line.
void PaneLayoutTest::sizeForms() {
    QFETCH(int, area);
    QFETCH(bool, foldList);
    QFETCH(bool, foldReports);
    QFETCH(int, listHeight);
    QFETCH(int, reportTop);
    QFETCH(int, reportHeight);
    Window window;
    Search(*window);
    const OutputPane& list = window->ListPane();
    const OutputPane& report = window->TextPane();
    // Both title heights are taken because the rows use one mark for either: the list's title
    // decides where a report pane below a folded list begins, the report's own title decides how
    // high that pane is when folded.
    const int listTitle = TitleHeight(list);
    const int reportTitle = TitleHeight(report);
    auto resolve = [&](int value, int titleHeight) {
        if (value == -1) {
            return titleHeight;
        }
        // Px(6000) - 1 is 399, a height that no row expects literally, so it can serve as a mark.
        // It is replaced by the area less the title line passed in.
        return value == Px(6000) - 1 ? area - titleHeight : value;
    };
    if (foldList) {
        Fold(list);
    }
    if (foldReports) {
        Fold(report);
    }
    // Folding comes first, so the resize has to lay out panes that are already folded.
    SetPaneAreaHeight(*window, area);
    const int width = window->width();
    QCOMPARE(list.geometry(), QRect(0, 0, width, resolve(listHeight, listTitle)));
    // When the reports alone are folded, their title line sits at the bottom of the area and its
    // own height sets the top. In the other cases the report pane follows the list, so the list's
    // title is the one that counts.
    const int top = foldReports && !foldList ? area - reportTitle : resolve(reportTop, listTitle);
    QCOMPARE(report.geometry(), QRect(0, top, width, resolve(reportHeight, reportTitle)));
}

void PaneLayoutTest::resizingBeforeTheFirstSearchMovesNoPane() {
    Window window;
    const QRect before = window->ListPane().geometry();
    SetPaneAreaHeight(*window, Px(6000));
    QCOMPARE(window->ListPane().geometry(), before);
    // Had the resize reached the pane, its height would follow the new area of 400 pixels. It is
    // still at its own starting height of 3225 twips, or 215 pixels.
    QCOMPARE(window->TextPane().geometry().height(), Px(3225));
}

void PaneLayoutTest::foldedTextPaneShowsLDrawPaneFolded() {
    Window window;
    Search(*window);
    // The larger area makes the later numbers definite: the list is at its cap of 133 pixels once
    // the reports are open again.
    SetPaneAreaHeight(*window, Px(6000));
    const FormOutputText& text = window->TextPane();
    const FormOutputLDraw& ldraw = window->LDrawPane();
    Fold(text);
    QVERIFY(text.Minimized());
    QVERIFY(Child<QPlainTextEdit>(&text, "TextOutput")->isHidden());
    QCOMPARE(text.height(), TitleHeight(text));
    QCOMPARE(ButtonRows(text), ExpandArt);

    // Index 1 switches to LDraw code. The pane was never folded itself, so the checks below show
    // that the two report panes share one folded state.
    Child<QComboBox>(&*window, "ComboDisplay")->setCurrentIndex(1);
    QVERIFY(text.isHidden());
    QVERIFY(!ldraw.isHidden());
    QVERIFY(ldraw.Minimized());
    QCOMPARE(ldraw.height(), TitleHeight(ldraw));
    QVERIFY(Child<QGroupBox>(&ldraw, "FrameParameters")->isHidden());
    QVERIFY(Child<QPlainTextEdit>(&ldraw, "TextLDrawOutput")->isHidden());
    QCOMPARE(ButtonRows(ldraw), ExpandArt);
    // The title line lies at the bottom edge of the area, since the list takes what a folded
    // report pane gives up.
    QCOMPARE(ldraw.y(), Px(6000) - TitleHeight(ldraw));

    Fold(ldraw);
    QVERIFY(!ldraw.Minimized());
    // The text pane is hidden at this point and still has to open along with the other, or it
    // would come back folded on the next switch.
    QVERIFY(!text.Minimized());
    QVERIFY(!Child<QPlainTextEdit>(&ldraw, "TextLDrawOutput")->isHidden());
    QVERIFY(!Child<QPlainTextEdit>(&text, "TextOutput")->isHidden());
    QCOMPARE(ButtonRows(ldraw), MinimizeArt);
    QCOMPARE(ButtonRows(text), MinimizeArt);
    QCOMPARE(ldraw.geometry(), QRect(0, 133, window->width(), Px(6000) - 133));
    const auto* code = Child<QPlainTextEdit>(&ldraw, "TextLDrawOutput");
    // The placement row lies under the parameter row, the code under both.
    const auto* frame = Child<QGroupBox>(&ldraw, "FramePlacement");
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it.
    // For the same reason the code box gets the pane height less bottom() less 1, which leaves
    // neither a gap nor an overlap.
    QCOMPARE(frame->geometry().top(),
             Child<QGroupBox>(&ldraw, "FrameParameters")->geometry().bottom() + 1);
    QCOMPARE(code->geometry(), QRect(0, frame->geometry().bottom() + 1, ldraw.width(),
                                     ldraw.height() - frame->geometry().bottom() - 1));
}

void PaneLayoutTest::foldPictures() {
    Window window;
    // The main window holds both pictures in labels that are never shown here; the buttons of the
    // panes have to draw the same pixels.
    QCOMPARE(Rows(Child<QLabel>(&*window, "PictureMinimize")->pixmap()), MinimizeArt);
    QCOMPARE(Rows(Child<QLabel>(&*window, "PictureExpand")->pixmap()), ExpandArt);
    QVERIFY(Child<QLabel>(&*window, "PictureMinimize")->isHidden());
    QVERIFY(Child<QLabel>(&*window, "PictureExpand")->isHidden());
    // The list type is spelled out because the three addresses point to different classes, and a
    // plain braced list would give the loop no common type.
    for (const OutputPane* pane : std::initializer_list<const OutputPane*>{
             &window->ListPane(), &window->TextPane(), &window->LDrawPane()}) {
        QCOMPARE(ButtonRows(*pane), MinimizeArt);
        QCOMPARE(Child<PictureButton>(pane, "CommandMinimize")->size(), QSize(9, 7));
    }
    Search(*window);
    Fold(window->ListPane());
    QCOMPARE(ButtonRows(window->ListPane()), ExpandArt);
    QVERIFY(Child<QListWidget>(&window->ListPane(), "ListOutput")->isHidden());
    const auto* button = Child<PictureButton>(&window->ListPane(), "CommandMinimize");
    // The button sits at the right end of the title line, 40 twips in from the top and right
    // edges. Its place is worked out from the window width, which the pane shares.
    QCOMPARE(button->geometry(), QRect(window->width() - 9 - Px(40), Px(40), 9, 7));
}

void PaneLayoutTest::listLines() {
    Window window;
    FormOutputList& list = window->ListPane();
    QCOMPARE(list.ListCount(), halvorn::Int16{0});
    // Lines count from 1, so 0 is outside the list at any length, and 1 is outside while the list
    // is empty. Both have to answer false.
    QVERIFY(!list.Selected(0));
    QVERIFY(!list.Selected(1));
    // Renumbering an empty list must leave it empty.
    list.Renumber();
    QCOMPARE(list.ListCount(), halvorn::Int16{0});
    list.InsertResult("a", 1);
    // Inserting at 1 again pushes "a" down to second place, while 3 is one past the two lines
    // present and appends. The result is b, a, c.
    list.InsertResult("b", 1);
    list.InsertResult("c", 3);
    QCOMPARE(ListLines(*window), QStringList({"b", "a", "c"}));
    // Numbers are put on in one pass after the inserting is done, since each insertion at the
    // front would shift those already given.
    list.Renumber();
    QCOMPARE(ListLines(*window), QStringList({"1: b", "2: a", "3: c"}));
    auto* items = Child<QListWidget>(&list, "ListOutput");
    items->item(2)->setCheckState(Qt::Checked);
    QVERIFY(list.Selected(3));
    QVERIFY(!list.Selected(2));
    // One past the end and a negative number are answered with false, as an unchecked line would
    // be.
    QVERIFY(!list.Selected(4));
    QVERIFY(!list.Selected(-1));
    list.Clear();
    QCOMPARE(list.ListCount(), halvorn::Int16{0});
}

void PaneLayoutTest::paneControls() {
    Window window;
    struct Pane {
        const OutputPane* pane;
        const char* title;
        const char* caption;
        const char* tip;
    };
    // One table drives the same checks for all three panes. The last two share their tooltip
    // because it speaks of results in both.
    for (const Pane& p : {Pane{&window->ListPane(), "List of solutions",
                               "&List of solutions:", "Minimize or expand list"},
                          Pane{&window->TextPane(), "Results as Text",
                               "&Selected results as text:", "Minimize or expand results"},
                          Pane{&window->LDrawPane(), "Results as LDraw Code",
                               "&Selected results as LDraw code:", "Minimize or expand results"}}) {
        QCOMPARE(p.pane->windowTitle(), QString::fromUtf8(p.title));
        QCOMPARE(Child<QLabel>(p.pane, "LabelTitle")->text(), QString::fromUtf8(p.caption));
        QCOMPARE(Child<QLabel>(p.pane, "LabelTitle")->pos(), QPoint(0, 0));
        QCOMPARE(Child<PictureButton>(p.pane, "CommandMinimize")->toolTip(),
                 QString::fromUtf8(p.tip));
        QVERIFY(!p.pane->Minimized());
    }
    QCOMPARE(Child<QListWidget>(&window->ListPane(), "ListOutput")->toolTip(),
             QStringLiteral("Check solutions to see details"));
    const FormOutputLDraw& ldraw = window->LDrawPane();
    QCOMPARE(Child<QGroupBox>(&ldraw, "FrameParameters")->geometry(), TwipRect(0, 240, 6615, 735));
    const QStringList captions{"Origin &X:", "&Y:", "&Z:", "&Height:"};
    const QStringList labels{"LabelOriginX", "LabelOriginY", "LabelOriginZ", "LabelLength"};
    const QList<int> lefts{840, 1680, 2520, 3720};
    // The boxes are numbered 0 to 3 while their labels have names of their own, so the lists pair
    // them by index. The fourth is the height, which starts at 1 where the three origins start at
    // 0.
    for (int i = 0; i < 4; ++i) {
        const auto* box =
            Child<QLineEdit>(&ldraw, qPrintable(QStringLiteral("TextOrigin%1").arg(i)));
        const auto* label = Child<QLabel>(&ldraw, qPrintable(labels[i]));
        QCOMPARE(label->text(), captions[i]);
        // The access key in a label moves the focus to its buddy, so a wrong pairing would send
        // Alt+X to another box.
        QCOMPARE(label->buddy(), box);
        QCOMPARE(box->geometry(), TwipRect(lefts[i], 240, 495, 285));
        QCOMPARE(box->text(), QString::fromUtf8(i == 3 ? "1" : "0"));
    }
    const auto* axis = Child<QComboBox>(&ldraw, "ComboOrientation");
    QCOMPARE(axis->currentText(), QStringLiteral("Y-axis"));
    QCOMPARE(axis->count(), 3);
    QCOMPARE(axis->geometry(), TwipRect(5160, 240, 1335, 315));
    QCOMPARE(Child<QLabel>(&ldraw, "LabelOrientation")->text(), QStringLiteral("&Parallel to:"));
    for (const char* box : {"TextOutput", "TextLDrawOutput"}) {
        // Comparing with a string_view compares the characters; two const char pointers would
        // compare addresses. The cast gives both branches of the choice the common type QWidget.
        const QWidget* pane = box == std::string_view("TextOutput")
                                  ? static_cast<const QWidget*>(&window->TextPane())
                                  : &ldraw;
        const auto* text = Child<QPlainTextEdit>(pane, box);
        QVERIFY(text->isReadOnly());
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Wrapped lines would break the columns of the reports, so long ones have to be reached
        // with the scroll bar, which stays visible.
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

// Whichever faces the machine has, every character a report can hold takes
// the same width, and so does every line of both reports as shown.
void PaneLayoutTest::reportFontKeepsColumns() {
    Window window;
    Search(*window);
    auto* items = Child<QListWidget>(&window->ListPane(), "ListOutput");
    // Rows 1 and 3 are solutions 2 and 4, each of two rings. Without a checked line both reports
    // would be empty and the loop over their lines would prove nothing.
    items->item(1)->setCheckState(Qt::Checked);
    items->item(3)->setCheckState(Qt::Checked);
    auto* display = Child<QComboBox>(&*window, "ComboDisplay");
    for (const char* box : {"TextOutput", "TextLDrawOutput"}) {
        // The box name decides which report is switched to, so the text measured below belongs to
        // the pane on show.
        display->setCurrentIndex(box == std::string_view("TextOutput") ? 0 : 1);
        const auto* text = Child<QPlainTextEdit>(&*window, box);
        QVERIFY(!text->toPlainText().isEmpty());
        const QFont font = text->font();
        QCOMPARE(font.pointSizeF(), 8.25);
        const QFontMetricsF metrics(font);
        const qreal advance = metrics.horizontalAdvance(QLatin1Char(' '));
        // If the font reported a width of 0 for each character, they would all be equal and the
        // comparison below would pass for nothing.
        QVERIFY(advance > 0);
        // From the blank to the tilde are the 95 printable ASCII characters. The loop variable
        // goes one past, to 127, which still fits a signed char.
        for (char c = ' '; c <= '~'; ++c) {
            QVERIFY2(metrics.horizontalAdvance(QLatin1Char(c)) == advance,
                     qPrintable(QStringLiteral("'%1' in %2").arg(c).arg(QFontInfo(font).family())));
        }
        for (const QString& line : text->toPlainText().split(QLatin1Char('\n'))) {
            // The line is measured as a whole, since kerning or ligatures could change it even
            // when the single characters agree. The small tolerance allows for rounding in the
            // sum, and an empty line gives 0 on both sides.
            QVERIFY2(qAbs(metrics.horizontalAdvance(line) -
                          advance * static_cast<qreal>(line.size())) < 0.01,
                     qPrintable(line));
        }
    }
}

// Whatever faces the machine has, no caption is cut off by its place.
void PaneLayoutTest::captionsFitTheirPlaces() {
    Window window;
    FormAbout about(&*window);
    for (const QWidget* root :
         {static_cast<const QWidget*>(&*window), static_cast<const QWidget*>(&about)}) {
        QVERIFY(CaptionsFit(root));
        // Captions may be fitted by making the font smaller, and this is the limit below which
        // that must not go.
        QVERIFY(root->font().pointSizeF() >= SmallestCaptionPointSize);
        for (const QLabel* label : root->findChildren<QLabel*>()) {
            const QWidget* buddy = label->buddy();
            // Positions can be compared only between widgets with the same parent. The last
            // condition leaves out labels whose buddy lies below them instead of to the right,
            // such as a title line above its box.
            if (buddy != nullptr && buddy->parentWidget() == label->parentWidget() &&
                buddy->x() > label->x()) {
                QVERIFY2(label->geometry().right() < buddy->x(), qPrintable(label->objectName()));
            }
        }
    }
    QCOMPARE(about.size(), TwipSize(3990, 2415));
    QCOMPARE(Child<QLabel>(&about, "LabelVersion")->text(),
             QStringLiteral("Version " HALVORN_PROJECT_VERSION));
    QCOMPARE(Child<QLabel>(&about, "LabelTitle")->text(), QStringLiteral("Halvorn"));
    const auto* info = Child<QLabel>(&about, "LabelInfo");
    QVERIFY(info->geometry().bottom() < Child<QWidget>(&about, "CommandOK")->y());
    // The size is taken after division by the device pixel ratio, so the same numbers hold on a
    // scaled screen, where the pixmap itself may have more pixels.
    QCOMPARE(Child<QLabel>(&about, "ImageLogo")->pixmap().deviceIndependentSize().toSize(),
             QSize(77, 71));
    QCOMPARE(Child<QLabel>(&about, "ImageIcon")->pixmap().deviceIndependentSize().toSize(),
             QSize(32, 32));
}

// The window's font is that of the shortest names: the Angle box fits its
// names in itself.
void PaneLayoutTest::longFamilyNamesKeepTheWindowsFont() {
    const Window shortNames;
    const Window longNames(LongNames);
    auto* angle = Child<QComboBox>(&*longNames, "ComboAngle");
    // findText gives -1 for a missing name. These two checks make sure that the long names really
    // are in the box; otherwise equal fonts would say nothing.
    QVERIFY(angle->findText(QStringLiteral("48\\11-48")) >= 0);
    QVERIFY(angle->findText(QStringLiteral("48\\11-24")) >= 0);
    QCOMPARE(longNames->font(), shortNames->font());
    QVERIFY(CaptionsFit(&*longNames));
}

// The list shows every name whole; the box shows the chosen name whole
// where it fits, else as much of it as fits, ending in an ellipsis.
void PaneLayoutTest::angleBoxShowsLongFamilyNames() {
    const Window window(LongNames);
    auto* angle = Child<FittingComboBox>(&*window, "ComboAngle");
    QStyleOptionComboBox option;
    // Carries the size, font and state of the box into the option, from which the style works out
    // the part left for text beside the arrow. That width is the measure for the names below.
    option.initFrom(angle);
    const QRect field = angle->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, angle);
    for (int i = 0; i < angle->count(); ++i) {
        angle->setCurrentIndex(i);
        const QString name = angle->itemText(i);
        const QString shown = angle->ShownText();
        // The width is measured in the font the box draws with, which may be smaller than its own
        // font when a name is long.
        const QFontMetrics metrics(angle->ShownFont());
        QVERIFY2(metrics.horizontalAdvance(shown) <= field.width(), qPrintable(name));
        QVERIFY(angle->ShownFont().pointSizeF() >= SmallestCaptionPointSize);
        if (shown != name) {
            // A shortened name ends in one ellipsis character, so taking one character off must
            // leave the start of the real name, with nothing dropped from the middle or front.
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(name.startsWith(shown.chopped(1)), qPrintable(shown));
        }
        // A name that fits in the box's ordinary font must be left alone: neither shortened nor
        // drawn smaller.
        if (angle->fontMetrics().horizontalAdvance(name) <= field.width()) {
            QCOMPARE(shown, name);
            QCOMPARE(angle->ShownFont(), angle->font());
        }
    }
    angle->showPopup();
    QAbstractItemView* list = angle->view();
    QTRY_VERIFY(list->isVisible());
    // The viewport is the inside of the list without its frame and scroll bar, so its width is
    // what a name can really use. The hint for column 0 is the width wanted by the widest entry.
    QVERIFY(list->viewport()->width() >= list->sizeHintForColumn(0));
    angle->hidePopup();
}

QTEST_MAIN(PaneLayoutTest)
#include "PaneLayoutTest.moc"
