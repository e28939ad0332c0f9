// The main window's header strip: the radii, the shape, the options, the
// commands, the display drop-down and the status line, each in its place.
#include "ui/MDIFormMain.h"

#include "ui/Controls.h"
#include "ui/FittingComboBox.h"
#include "ui/Pictures.h"
#include "ui/RightCheckBox.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace halvorn::ui {

namespace {

// Hands back the same pointer in its own type, so a call can wrap the creation of a widget and
// still be assigned to a field such as OptionRing. The widget must not be null.
template <class Widget> Widget* WithTip(Widget* widget, const char* tip) {
    widget->setToolTip(QString::fromUtf8(tip));
    return widget;
}

// The commands share one row and one size: 1440 twips down is 96 pixels, 1095 by 375 twips is 73
// by 25 pixels. The caller picks the left edge only, in twips.
QPushButton* MakeCommand(const char* name, const char* caption, int left, const char* tip,
                         QWidget* parent) {
    auto* button = Placed(new QPushButton(QString::fromUtf8(caption), parent), name,
                          TwipRect(left, 1440, 1095, 375));
    button->setToolTip(QString::fromUtf8(tip));
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    return button;
}

// Unlike MakeCommand it takes a place already turned into pixels. It adds no items; that is left
// to the caller or to later code.
QComboBox* MakeChoice(const char* name, const QRect& place, QWidget* parent) {
    return Placed(new QComboBox(parent), name, place);
}

// A hidden label that merely stores a picture, which BuildPaneArea reads back through pixmap().
// Its 135 by 105 twips come to 9 by 7 pixels, the size RowPicture draws.
QLabel* MakeHolder(const char* name, const QPixmap& picture, int top, QWidget* parent) {
    QLabel* holder = Placed(new QLabel(parent), name, TwipRect(6720, top, 135, 105));
    holder->setPixmap(picture);
    holder->hide();
    return holder;
}

} // namespace

// Has to run before BuildPaneArea, which takes the fold pictures from PictureMinimize and
// PictureExpand. Header is made first because the builders below use it as parent.
void MDIFormMain::BuildHeader() {
    Header = Placed(new QWidget(this), "Header", QRect(0, 0, width(), Px(HeaderHeight)));
    Header->installEventFilter(this);
    // Qt's default Tab order follows creation, so the order of these calls also decides how Tab
    // moves through the header.
    BuildRadii();
    BuildShape();
    BuildOptions();
    BuildCommands();
    LabelStatus = Placed(new QLabel(Header), "LabelStatus", TwipRect(120, 1920, 6495, 255));
    PictureExpand = MakeHolder("PictureExpand", RowPicture(ExpandRows), 1800, Header);
    PictureMinimize = MakeHolder("PictureMinimize", RowPicture(MinimizeRows), 2040, Header);
}

// One radius: its label and, to the right of it, its box.
struct RadiusField {
    const char* labelName;
    const char* caption;
    // Tops are twips from the upper edge of FrameRadii, not of the header. Each label lies 45
    // twips, 3 pixels, below the top of its box: 405 against 360, 765 against 720.
    int labelTop;
    const char* boxName;
    int boxTop;
    const char* tip;
};

QLineEdit* MDIFormMain::MakeRadius(const RadiusField& field) {
    QLabel* label = MakeLabel(field.labelName, QString::fromUtf8(field.caption), 120,
                              field.labelTop, FrameRadii);
    auto* box = WithTip(
        Placed(new QLineEdit(FrameRadii), field.boxName, TwipRect(1200, field.boxTop, 855, 285)),
        field.tip);
    label->setBuddy(box);
    return box;
}

void MDIFormMain::BuildRadii() {
    // The three frames stand 105 twips, 7 pixels, apart: this one ends at 120 + 2175 = 2295 and
    // FrameShape starts at 2400. Widening one means moving those to its right.
    FrameRadii = Placed(new QGroupBox(QStringLiteral("Radii"), Header), "FrameRadii",
                        TwipRect(120, 120, 2175, 1215));
    TextInnerRadius = MakeRadius({"LabelInnerRadius", "&Inner Radius:", 405, "TextInnerRadius", 360,
                                  "Enter inner radius of ring or cone"});
    TextOuterRadius = MakeRadius({"LabelOuterRadius", "&Outer Radius:", 765, "TextOuterRadius", 720,
                                  "Enter outer radius of ring or cone"});
}

void MDIFormMain::BuildShape() {
    FrameShape = Placed(new QGroupBox(QStringLiteral("Shape"), Header), "FrameShape",
                        TwipRect(2400, 120, 1935, 1215));
    OptionRing = WithTip(Placed(new QRadioButton(QStringLiteral("&Ring"), FrameShape), "OptionRing",
                                TwipRect(240, 390, 735, 255)),
                         "Find rings");
    OptionCone = WithTip(Placed(new QRadioButton(QStringLiteral("&Cone"), FrameShape), "OptionCone",
                                TwipRect(1080, 390, 735, 255)),
                         "Find cones");
    // Radio buttons with the same parent exclude each other, so checking one clears the other; the
    // form starts out with rings.
    OptionRing->setChecked(true);
    QLabel* angle = MakeLabel("LabelAngle", QStringLiteral("&Angle:"), 240, 765, FrameShape);
    // The box is narrower than the longest family names.
    ComboAngle =
        Placed(new FittingComboBox(FrameShape), "ComboAngle", TwipRect(840, 720, 975, 315));
    angle->setBuddy(ComboAngle);
}

void MDIFormMain::BuildOptions() {
    FrameOptions = Placed(new QGroupBox(QStringLiteral("Options"), Header), "FrameOptions",
                          TwipRect(4440, 120, OptionsWidth, 1215));
    QLabel* max = MakeLabel("LabelMax", QStringLiteral("&Maximum Amount:"), 120, 405, FrameOptions);
    ComboMax = WithTip(MakeChoice("ComboMax", TwipRect(1560, 360, 855, 315), FrameOptions),
                       "Select maximum number of rings or cones to find");
    max->setBuddy(ComboMax);
    // Ends at 120 + 2295 = 2415 twips, the same right edge as ComboMax at 1560 + 855.
    CheckNewShapes =
        WithTip(Placed(new RightCheckBox(QStringLiteral("Include &New Shapes:"), FrameOptions),
                       "CheckNewShapes", TwipRect(120, 750, 2295, 255)),
                "Include new (non-official) rings or cones");
    // Needs FrameOptions as parent, so it cannot run before the frame exists.
    BuildBudget();
}

// The second column of the options: how clean every scale must be and how
// many solutions the search keeps.
void MDIFormMain::BuildBudget() {
    QLabel* decimals =
        MakeLabel("LabelDecimals", QStringLiteral("&Decimals:"), 2640, 405, FrameOptions);
    // Reaches to 3480 + 855 = 4335 twips; OptionsWidth has to be larger, or the frame clips the
    // second column.
    ComboDecimals =
        WithTip(MakeChoice("ComboDecimals", TwipRect(3480, 360, 855, 315), FrameOptions),
                "Select the most decimals of every scale");
    decimals->setBuddy(ComboDecimals);
    QLabel* limit = MakeLabel("LabelLimit", QStringLiteral("Limi&t:"), 2640, 765, FrameOptions);
    ComboLimit = WithTip(MakeChoice("ComboLimit", TwipRect(3480, 720, 855, 315), FrameOptions),
                         "Select the most solutions to keep");
    limit->setBuddy(ComboLimit);
}

void MDIFormMain::BuildCommands() {
    // Left edges advance by 1200 twips, a button's 1095 plus a gap of 105, and ComboDisplay
    // continues the row at 4920.
    CommandFind = MakeCommand("CommandFind", "&Find", 120, "Find rings or cones", Header);
    CommandFind->setDefault(true);
    // Find and Abort both start disabled and nothing here enables them. While Find is disabled,
    // being the default button does not let Enter press it.
    CommandFind->setEnabled(false);
    CommandAbort =
        MakeCommand("CommandAbort", "&Abort", 1320, "Abort finding rings or cones", Header);
    CommandAbort->setEnabled(false);
    CommandAbout = MakeCommand("CommandAbout", "A&bout", 2520, "About Halvorn", Header);
    CommandClose = MakeCommand("CommandClose", "Clo&se", 3720, "Close Halvorn", Header);
    ComboDisplay = MakeChoice("ComboDisplay", TwipRect(4920, 1440, 2055, 315), Header);
    // The order is fixed by OutputLDraw and OutputPicture, which test for index 1 and 2; any other
    // index means text. Filling the empty box selects index 0, so the text report is the first
    // choice.
    ComboDisplay->addItems({QStringLiteral("Show as Text"), QStringLiteral("Show as LDraw code"),
                            QStringLiteral("Show as Picture")});
}

} // namespace halvorn::ui
