// The LDraw code report pane: the checked solutions as LDraw code, placed by
// the origin, height and axis of its parameter row.
#pragma once

#include "ui/ReportPane.h"

#include "reports/LDrawReport.h"

#include <array>

class QComboBox;
class QGroupBox;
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

    QGroupBox* FrameParameters;
    std::array<QLineEdit*, 4> TextOrigin{};
    QComboBox* ComboOrientation = nullptr;
    QPlainTextEdit* TextLDrawOutput;
};

} // namespace halvorn::ui
