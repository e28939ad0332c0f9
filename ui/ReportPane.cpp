/*
 * Sets up the report box and fills it with report text.
 */
#include "ui/ReportPane.h"

#include "picture/QtText.h"
#include "ui/ReportFont.h"
#include "ui/ReportText.h"

#include <QPlainTextEdit>

namespace halvorn::ui {

QPlainTextEdit* ReportPane::MakeReportText(const char* name, QWidget* parent) {
    auto* box = new ReportText(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    // Has to follow setReadOnly, which replaces the interaction flags and could drop selection by
    // keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(ReportFont());
    return box;
}

void ReportPane::ShowReport(QPlainTextEdit* box, const std::string& report) {
    QString text = ToQString(report);
    // ReportText puts the CR LF back on copying, so a copied report has its original line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(text);
}

} // namespace halvorn::ui
