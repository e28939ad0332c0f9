/*
 * Paints a check box with the caption at the left edge and the indicator at the right. paintEvent
 * asks the style for its usual left-hand places, mirrors the indicator and gives the caption the
 * room before it.
 */
#include "ui/RightCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace halvorn::ui {

RightCheckBox::RightCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {}

// The style lays the box out on the left; mirror it onto the right edge.
QRect RightCheckBox::IndicatorRect(const QRect& leftIndicator) const {
    QRect box = leftIndicator;
    // right() is the last column inside, hence the 1: at width 153, an indicator in columns 2 to
    // 14 moves to 138 to 150, again 2 pixels from the edge.
    box.moveLeft(width() - leftIndicator.right() - 1);
    return box;
}

void RightCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect leftIndicator =
        style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const QRect leftLabel = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);

    QStyleOptionButton box = option;
    box.rect = IndicatorRect(leftIndicator);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    QStyleOptionButton label = option;
    label.rect =
        QRect(0, leftLabel.top(), box.rect.left() - leftIndicator.left(), leftLabel.height());
    painter.drawControl(QStyle::CE_CheckBoxLabel, label);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()
                         ->itemTextRect(fontMetrics(), label.rect, Qt::AlignLeft | Qt::AlignVCenter,
                                        isEnabled(), text())
                         .adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The inherited test follows the style's left-hand layout and could miss the mirrored box, so the
// whole widget counts.
bool RightCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace halvorn::ui
