#include "ui/ReportText.h"

#include <QMimeData>
#include <QTextCursor>

namespace halvorn::ui {

ReportText::ReportText(QWidget* parent) : QPlainTextEdit(parent) {}

// The box keeps each line as a block and would copy the ends between them
// as LF.
QMimeData* ReportText::createMimeDataFromSelection() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    auto* mime = new QMimeData;
    mime->setText(text);
    return mime;
}

} // namespace halvorn::ui
