// The LDraw code report pane: the checked solutions as LDraw code, placed by
// the origin, height and axis of its parameter row, turned and coloured by
// its placement row, which also switches on part-ready code and copies the
// checked solution as a whole part file.
#pragma once

#include "ui/ReportPane.h"

#include "reports/LDrawInput.h"
#include "reports/LDrawReport.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QLineEdit;
class QPlainTextEdit;

namespace halvorn::ui {

class FormOutputLDraw : public ReportPane {
    Q_OBJECT
public:
    FormOutputLDraw(const FoldPictures& pictures, QWidget* parent);

    void Clear() override;
    void UpdateResults(const ReportInput& input) override;
    // The parameter row as typed; the picture pane places by it as well.
    LDrawParameters Parameters() const;

signals:
    // A box or the axis changed; the reports that place by the row are due
    // for a rebuild.
    void ParametersChanged();

protected:
    void LayoutContent() override;
    void ShowContent(bool visible) override;

private:
    void BuildParameterRow();
    void BuildPlacementRow();
    // Marks the field that keeps the code from being written, clears the rest.
    void ShowProblem(const LDrawProblem& problem);
    void CopyPartFile();
    void EnablePartChoices(bool partReady);

    QGroupBox* FrameParameters;
    std::array<QLineEdit*, 4> TextOrigin{};
    QComboBox* ComboOrientation = nullptr;
    QGroupBox* FramePlacement;
    QLineEdit* TextRotation = nullptr;
    QLineEdit* TextColour = nullptr;
    QCheckBox* CheckPartReady = nullptr;
    QCheckBox* CheckFourDecimals = nullptr;
    QCheckBox* CheckEdges = nullptr;
    QComboBox* ComboRingFace = nullptr;
    QComboBox* ComboConeFace = nullptr;
    QPushButton* CommandCopyPartFile = nullptr;
    QPlainTextEdit* TextLDrawOutput;
    // The checked solution when exactly one is checked, else 0.
    Int16 checkedSolution_ = 0;
};

} // namespace halvorn::ui
