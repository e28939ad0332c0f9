#include "ui/ReportFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace halvorn::ui {

namespace {
constexpr double ReportPointSize = 8.25;
}

QFont ReportFont() {
    QFont font(QStringLiteral("Courier New"));
    // Font configuration may hand out a proportional face under the asked
    // name; only a fixed-pitch one keeps the columns.
    if (!QFontDatabase::families().contains(font.family()) || !QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    font.setPointSizeF(ReportPointSize);
    return font;
}

} // namespace halvorn::ui
