#include "ui/FittingComboBox.h"

#include "ui/CaptionFont.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace halvorn::ui {

FittingComboBox::FittingComboBox(QWidget* parent) : QComboBox(parent) {}

int FittingComboBox::FieldWidth() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .width();
}

QFont FittingComboBox::ShownFont() const {
    const QString text = currentText();
    const int room = FieldWidth();
    QFont shown = font();
    for (double size = shown.pointSizeF(); size >= SmallestCaptionPointSize;
         size -= CaptionPointStep) {
        shown.setPointSizeF(size);
        if (QFontMetrics(shown).horizontalAdvance(text) <= room) {
            return shown;
        }
    }
    return shown;
}

QString FittingComboBox::ShownText() const {
    return ShownText(ShownFont());
}

QString FittingComboBox::ShownText(const QFont& shown) const {
    return QFontMetrics(shown).elidedText(currentText(), Qt::ElideRight, FieldWidth());
}

void FittingComboBox::showPopup() {
    QAbstractItemView* list = view();
    const int bar = list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(
        std::max(width(), list->sizeHintForColumn(0) + bar + 2 * list->frameWidth()));
    QComboBox::showPopup();
}

void FittingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QFont shown = ShownFont();
    option.currentText = ShownText(shown);
    painter.setFont(shown);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace halvorn::ui
