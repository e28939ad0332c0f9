// The text report pane: the checked solutions as a fixed-width table.
#pragma once

#include "ui/ReportPane.h"

class QPlainTextEdit;

namespace halvorn::ui {

class FormOutputText : public ReportPane {
    Q_OBJECT
public:
    FormOutputText(MDIFormMain& main, QWidget* parent);

    void Clear() override;
    void UpdateResults() override;

protected:
    void LayoutContent() override;
    void ShowContent(bool visible) override;

private:
    QPlainTextEdit* TextOutput;
};

} // namespace halvorn::ui
