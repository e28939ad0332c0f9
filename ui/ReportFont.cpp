#include "ui/ReportFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLatin1Char>

#include <array>

namespace halvorn::ui {

namespace {

constexpr double ReportPointSize = 8.25;

// Font configuration offers one of these for Courier New on most systems;
// asked for by name, each may also stand in for another.
constexpr std::array<const char*, 6> FixedFamilies{
    "Courier New",      "Nimbus Mono PS", "Liberation Mono",
    "DejaVu Sans Mono", "Noto Mono",      "Noto Sans Mono",
};

QFont AtReportSize(QFont font) {
    font.setPointSizeF(ReportPointSize);
    return font;
}

// Qt's fixed-pitch flag is not enough: it calls some monospace faces
// proportional and trusts the name font configuration answers with.
bool HasEvenColumns(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) != advance) {
            return false;
        }
    }
    return advance > 0;
}

} // namespace

QFont ReportFont() {
    for (const char* family : FixedFamilies) {
        QFont font = AtReportSize(QFont(QString::fromLatin1(family)));
        font.setStyleHint(QFont::TypeWriter);
        if (HasEvenColumns(font)) {
            return font;
        }
    }
    return AtReportSize(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

} // namespace halvorn::ui
