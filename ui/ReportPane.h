// What the report panes share: the report text box, the rebuild interface
// the list pane drives, and folding together with the other report panes.
#pragma once

#include "ui/OutputPane.h"

#include <string>

class QPlainTextEdit;

namespace halvorn::ui {

class ReportPane : public OutputPane {
    Q_OBJECT
public:
    // Folds or opens this pane without touching the other panes.
    void SetMinimize(bool state) { ApplyMinimized(state); }

    // Empties the report text.
    virtual void Clear() = 0;
    // Rebuilds the report text from the checked list lines.
    virtual void UpdateResults() = 0;

protected:
    using OutputPane::OutputPane;

    // The report panes share one folded state, whichever of them is shown.
    void MinimizeToggled() override;

    // A read-only but selectable, unwrapped, fixed-pitch report box.
    static QPlainTextEdit* MakeReportText(const char* name, QWidget* parent);
    // The reports end their lines with CR LF; the box keeps lines as blocks.
    static void ShowReport(QPlainTextEdit* box, const std::string& report);
};

} // namespace halvorn::ui
