#include "ui/FormOutputLDraw.h"

#include "picture/QtText.h"
#include "ui/Controls.h"
#include "ui/DevicePixels.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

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

} // namespace

FormOutputLDraw::FormOutputLDraw(const FoldPictures& pictures, QWidget* parent)
    : ReportPane(LDrawDesign, pictures, parent), FrameParameters(new QGroupBox(this)),
      TextLDrawOutput(MakeReportText("TextLDrawOutput", this)) {
    setObjectName(QStringLiteral("FormOutputLDraw"));
    FrameParameters->setObjectName(QStringLiteral("FrameParameters"));
    FrameParameters->setGeometry(TwipRect(0, 240, 6615, 735));
    TextLDrawOutput->setGeometry(TwipRect(0, 1080, 6615, 2775));
    Title()->setBuddy(TextLDrawOutput);
    setFocusProxy(TextLDrawOutput);
    BuildParameterRow();
    FoldButtonAfter(ComboOrientation);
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
    return parameters;
}

void FormOutputLDraw::Clear() {
    TextLDrawOutput->clear();
}

void FormOutputLDraw::UpdateResults(const ReportInput& input) {
    ShowReport(TextLDrawOutput, LDrawReport(input.listCount, input.selected, input.parameters));
}

void FormOutputLDraw::LayoutContent() {
    const int top = DeviceTop(*this, FrameParameters->y() + FrameParameters->height());
    TextLDrawOutput->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FormOutputLDraw::ShowContent(bool visible) {
    FrameParameters->setVisible(visible);
    TextLDrawOutput->setVisible(visible);
}

} // namespace halvorn::ui
