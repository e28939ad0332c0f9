#include "ui/FormOutputLDraw.h"

#include "picture/QtText.h"
#include "reports/PartReady.h"
#include "ui/Controls.h"
#include "ui/DevicePixels.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace halvorn::ui {

namespace {

constexpr OutputPane::Design LDrawDesign{"Results as LDraw Code",
                                         "&Selected results as LDraw code:", 6615, 3945,
                                         "Minimize or expand results"};

// One label and the box it names, left to right in the parameter row; places
// inside the frame, in twips.
struct ParameterField {
    const char* labelName;
    const char* caption;
    int labelLeft;
    int labelTop;
    int boxLeft;
    const char* initialText;
};

constexpr std::array<ParameterField, 4> OriginFields{{
    {"LabelOriginX", "Origin &X:", 120, 280, 840, "0"},
    {"LabelOriginY", "&Y:", 1440, 280, 1680, "0"},
    {"LabelOriginZ", "&Z:", 2280, 280, 2520, "0"},
    {"LabelLength", "&Height:", 3120, 285, 3720, "1"},
}};
constexpr int BoxTop = 240;
constexpr int BoxWidth = 495;
constexpr int BoxHeight = 285;

// The placement row, a frame under the parameter row: two lines of controls.
constexpr int PlacementTop = 975;
constexpr int PlacementHeight = 1035;
constexpr int FirstLine = 240;
constexpr int SecondLine = 630;

} // namespace

FormOutputLDraw::FormOutputLDraw(const FoldPictures& pictures, QWidget* parent)
    : ReportPane(LDrawDesign, pictures, parent), FrameParameters(new QGroupBox(this)),
      TextLDrawOutput(MakeReportText("TextLDrawOutput", this)) {
    setObjectName(QStringLiteral("FormOutputLDraw"));
    FrameParameters->setObjectName(QStringLiteral("FrameParameters"));
    FrameParameters->setGeometry(TwipRect(0, 240, 6615, 735));
    FramePlacement = Placed(new QGroupBox(this), "FramePlacement",
                            TwipRect(0, PlacementTop, 6615, PlacementHeight));
    TextLDrawOutput->setGeometry(TwipRect(0, 2115, 6615, 1740));
    Title()->setBuddy(TextLDrawOutput);
    setFocusProxy(TextLDrawOutput);
    BuildParameterRow();
    BuildPlacementRow();
    FoldButtonAfter(ComboOrientation);
}

void FormOutputLDraw::BuildPlacementRow() {
    QWidget* frame = FramePlacement;
    QLabel* rotation =
        MakeLabel("LabelRotation", QStringLiteral("Rotat&e:"), 120, FirstLine + 45, frame);
    TextRotation = Placed(new QLineEdit(QStringLiteral("0"), frame), "TextRotation",
                          TwipRect(840, FirstLine, BoxWidth, BoxHeight));
    TextRotation->setToolTip(QStringLiteral(
        "Degrees about the axis (-360 to 360), counterclockwise seen from its positive end: "
        "about Y, clockwise seen from above"));
    rotation->setBuddy(TextRotation);
    QLabel* colour =
        MakeLabel("LabelColour", QStringLiteral("Colo&ur:"), 1440, FirstLine + 45, frame);
    TextColour = Placed(new QLineEdit(QStringLiteral("16"), frame), "TextColour",
                        TwipRect(2040, FirstLine, 975, BoxHeight));
    TextColour->setToolTip(QStringLiteral("LDraw colour code 0 to 511, or 0x2RRGGBB"));
    colour->setBuddy(TextColour);
    // The other letters of these two captions name other controls of the
    // window: they take K and W, which nothing else has.
    CheckPartReady = Placed(new QCheckBox(QStringLiteral("Ma&ke part-ready"), frame),
                            "CheckPartReady", TwipRect(3120, FirstLine, 1485, BoxHeight));
    CheckFourDecimals = Placed(new QCheckBox(QStringLiteral("&4 decimals"), frame),
                               "CheckFourDecimals", TwipRect(4650, FirstLine, 1155, BoxHeight));
    CheckEdges = Placed(new QCheckBox(QStringLiteral("Ed&ges"), frame), "CheckEdges",
                        TwipRect(5835, FirstLine, 750, BoxHeight));
    QLabel* side = MakeLabel("LabelVisibleSide", QStringLiteral("&Visible side: rings"), 120,
                             SecondLine + 45, frame);
    ComboRingFace =
        Placed(new QComboBox(frame), "ComboRingFace", TwipRect(1560, SecondLine, 975, 315));
    ComboRingFace->addItems({QStringLiteral("Up"), QStringLiteral("Down")});
    side->setBuddy(ComboRingFace);
    MakeLabel("LabelConeFace", QStringLiteral("cones"), 2640, SecondLine + 45, frame);
    ComboConeFace =
        Placed(new QComboBox(frame), "ComboConeFace", TwipRect(3120, SecondLine, 1095, 315));
    ComboConeFace->addItems({QStringLiteral("Outside"), QStringLiteral("Inside")});
    CommandCopyPartFile = Placed(new QPushButton(QStringLiteral("Copy &Whole Part File"), frame),
                                 "CommandCopyPartFile", TwipRect(4500, SecondLine - 30, 2000, 375));
    CheckPartReady->setToolTip(QStringLiteral(
        "Code to paste into a part: 0 // comments, plain names, decimal Height, 0 BFC INVERTNEXT"));
    CheckFourDecimals->setToolTip(QStringLiteral(
        "Part-ready numbers with up to 4 decimals (primitives) instead of 3 (parts)"));
    CheckEdges->setToolTip(QStringLiteral("Part-ready edge circles at the rims, in colour 24"));
    CommandCopyPartFile->setToolTip(QStringLiteral("Check one solution to copy it as a part file"));
    CommandCopyPartFile->setEnabled(false);
    for (QLineEdit* box : {TextRotation, TextColour}) {
        connect(box, &QLineEdit::textChanged, this, &FormOutputLDraw::ParametersChanged);
    }
    for (QCheckBox* check : {CheckPartReady, CheckFourDecimals, CheckEdges}) {
        connect(check, &QCheckBox::toggled, this, &FormOutputLDraw::ParametersChanged);
    }
    for (QComboBox* combo : {ComboRingFace, ComboConeFace}) {
        connect(combo, &QComboBox::currentIndexChanged, this, &FormOutputLDraw::ParametersChanged);
    }
    connect(CommandCopyPartFile, &QPushButton::clicked, this, &FormOutputLDraw::CopyPartFile);
    connect(CheckPartReady, &QCheckBox::toggled, this, &FormOutputLDraw::EnablePartChoices);
    EnablePartChoices(false);
}

// The choices that only part-ready code follows.
void FormOutputLDraw::EnablePartChoices(bool partReady) {
    for (QWidget* choice : std::initializer_list<QWidget*>{CheckFourDecimals, CheckEdges,
                                                           ComboRingFace, ComboConeFace}) {
        choice->setEnabled(partReady);
    }
}

void FormOutputLDraw::BuildParameterRow() {
    for (std::size_t i = 0; i < OriginFields.size(); ++i) {
        const ParameterField& field = OriginFields[i];
        QLabel* label = MakeLabel(field.labelName, QString::fromUtf8(field.caption),
                                  field.labelLeft, field.labelTop, FrameParameters);
        auto* box = new QLineEdit(QString::fromUtf8(field.initialText), FrameParameters);
        box->setObjectName(QStringLiteral("TextOrigin%1").arg(i));
        box->setGeometry(TwipRect(field.boxLeft, BoxTop, BoxWidth, BoxHeight));
        label->setBuddy(box);
        connect(box, &QLineEdit::textChanged, this, &FormOutputLDraw::ParametersChanged);
        TextOrigin[i] = box;
    }
    QLabel* label =
        MakeLabel("LabelOrientation", QStringLiteral("&Parallel to:"), 4320, 285, FrameParameters);
    ComboOrientation =
        Placed(new QComboBox(FrameParameters), "ComboOrientation", TwipRect(5160, 240, 1335, 315));
    ComboOrientation->addItems(
        {QStringLiteral("X-axis"), QStringLiteral("Y-axis"), QStringLiteral("Z-axis")});
    ComboOrientation->setCurrentIndex(static_cast<int>(Axis::Y));
    label->setBuddy(ComboOrientation);
    connect(ComboOrientation, &QComboBox::currentIndexChanged, this,
            &FormOutputLDraw::ParametersChanged);
}

LDrawParameters FormOutputLDraw::Parameters() const {
    LDrawParameters parameters;
    for (std::size_t i = 0; i < TextOrigin.size(); ++i) {
        parameters.TextOrigin[i] = ToStdString(TextOrigin[i]->text());
    }
    // The report takes an index outside the three axes as Y.
    parameters.Orientation = static_cast<Axis>(ComboOrientation->currentIndex());
    parameters.TextRotation = ToStdString(TextRotation->text());
    parameters.TextColour = ToStdString(TextColour->text());
    parameters.PartReady = CheckPartReady->isChecked();
    parameters.Decimals = CheckFourDecimals->isChecked() ? 4 : 3;
    parameters.Edges = CheckEdges->isChecked();
    parameters.RingFace = ComboRingFace->currentIndex() == 1 ? RingSide::Down : RingSide::Up;
    parameters.ConeFace = ComboConeFace->currentIndex() == 1 ? ConeSide::Inside : ConeSide::Outside;
    return parameters;
}

void FormOutputLDraw::ShowProblem(const LDrawProblem& problem) {
    const std::array<QLineEdit*, 6> fields{TextOrigin[0], TextOrigin[1], TextOrigin[2],
                                           TextOrigin[3], TextRotation,  TextColour};
    const std::array<LDrawField, 6> names{LDrawField::OriginX,  LDrawField::OriginY,
                                          LDrawField::OriginZ,  LDrawField::Height,
                                          LDrawField::Rotation, LDrawField::Colour};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const bool invalid = problem.field == names[i];
        fields[i]->setProperty("invalid", invalid);
        fields[i]->setStyleSheet(invalid ? QStringLiteral("QLineEdit { background: #ffc0c0; }")
                                         : QString());
        fields[i]->setToolTip(invalid ? ToQString(problem.message) : QString());
    }
    TextLDrawOutput->setPlaceholderText(ToQString(problem.message));
}

void FormOutputLDraw::CopyPartFile() {
    const LDrawCode code = PartFile(checkedSolution_, Parameters());
    ShowProblem(code.problem);
    if (!code.problem && !code.text.empty()) {
        QApplication::clipboard()->setText(ToQString(code.text));
    }
}

void FormOutputLDraw::Clear() {
    TextLDrawOutput->clear();
    checkedSolution_ = 0;
    CommandCopyPartFile->setEnabled(false);
}

void FormOutputLDraw::UpdateResults(const ReportInput& input) {
    const LDrawCode code = LDrawCodeReport(input.listCount, input.selected, input.parameters);
    ShowProblem(code.problem);
    ShowReport(TextLDrawOutput, code.text);
    int checked = 0;
    checkedSolution_ = 0;
    for (int i = 1; i <= input.listCount; ++i) {
        if (input.selected(static_cast<Int16>(i))) {
            ++checked;
            checkedSolution_ = static_cast<Int16>(i);
        }
    }
    if (checked != 1) {
        checkedSolution_ = 0;
    }
    CommandCopyPartFile->setEnabled(checkedSolution_ != 0);
}

void FormOutputLDraw::LayoutContent() {
    const int top = DeviceTop(*this, FramePlacement->y() + FramePlacement->height());
    TextLDrawOutput->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FormOutputLDraw::ShowContent(bool visible) {
    FrameParameters->setVisible(visible);
    FramePlacement->setVisible(visible);
    TextLDrawOutput->setVisible(visible);
}

} // namespace halvorn::ui
