// The box that shows a report: read-only but selectable, and what it copies
// is the report's own text, lines ending with CR LF as in LDraw files.
#pragma once

#include <QPlainTextEdit>

namespace halvorn::ui {

class ReportText : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ReportText(QWidget* parent = nullptr);

protected:
    // Serves Ctrl+C, the context menu's Copy and dragging alike.
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace halvorn::ui
