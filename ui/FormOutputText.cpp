/*
 * Shows the checked solutions as text in a single text box below the title. UpdateResults replaces
 * the whole report each time, and LayoutContent keeps the box filling the rest of the pane.
 */
#include "ui/FormOutputText.h"

#include "reports/TextReport.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace halvorn::ui {

namespace {
constexpr OutputPane::Design TextDesign{"Results as Text", "&Selected results as text:", 4680, 3225,
                                        "Minimize or expand results"};
} // namespace

FormOutputText::FormOutputText(const FoldPictures& pictures, QWidget* parent)
    : ReportPane(TextDesign, pictures, parent), TextOutput(MakeReportText("TextOutput", this)) {
    setObjectName(QStringLiteral("FormOutputText"));
    TextOutput->setGeometry(TwipRect(0, 240, 4575, 2775));
    Title()->setBuddy(TextOutput);
    setFocusProxy(TextOutput);
    FoldButtonAfter(TextOutput);
}

void FormOutputText::Clear() {
    TextOutput->clear();
}

void FormOutputText::UpdateResults(const ReportInput& input) {
    // Only the line count and the selection are used, so a change in the LDraw parameter row does
    // not affect this report.
    ShowReport(TextOutput, TextReport(input.listCount, input.selected));
}

void FormOutputText::LayoutContent() {
    const int top = ContentTop();
    // The box starts below the title row; max keeps its height at 0 when the pane is lower than
    // that.
    TextOutput->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FormOutputText::ShowContent(bool visible) {
    TextOutput->setVisible(visible);
}

} // namespace halvorn::ui
