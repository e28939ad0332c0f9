// The text report pane: the checked solutions as a fixed-width table.
#pragma once

#include "ui/ReportPane.h"

class QPlainTextEdit;

namespace halvorn::ui {

class FormOutputText : public ReportPane {
    Q_OBJECT
public:
    FormOutputText(const FoldPictures& pictures, QWidget* parent);

    void Clear() override;
    void UpdateResults(const ReportInput& input) override;

protected:
    void LayoutContent() override;
    void ShowContent(bool visible) override;

private:
    QPlainTextEdit* TextOutput;
};

} // namespace halvorn::ui
