// What the report panes share: the report text box and the rebuild
// interface that the main window drives.
#pragma once

#include "ui/OutputPane.h"

#include "reports/PictureScene.h"

#include <string>

class QPlainTextEdit;

namespace halvorn::ui {

// What every report is built from: the list lines, which of them are
// checked, the LDraw parameter row and the fraction of the last search.
using ReportInput = PictureInput;

class ReportPane : public OutputPane {
    Q_OBJECT
public:
    // Empties the report text.
    virtual void Clear() = 0;
    // Rebuilds the report text from the checked list lines.
    virtual void UpdateResults(const ReportInput& input) = 0;

protected:
    using OutputPane::OutputPane;

    // A read-only but selectable, unwrapped, fixed-pitch report box.
    static QPlainTextEdit* MakeReportText(const char* name, QWidget* parent);
    // The reports end their lines with CR LF; the box keeps lines as blocks.
    static void ShowReport(QPlainTextEdit* box, const std::string& report);
};

} // namespace halvorn::ui
