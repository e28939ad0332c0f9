#include "ui/CaptionFont.h"

#include "ui/FittingComboBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace halvorn::ui {

namespace {

constexpr const char* SizedToText = "halvornSizedToText";

QString CaptionFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial",
                                 "Liberation Sans", "DejaVu Sans Condensed"}) {
            if (installed.contains(QString::fromUtf8(name))) {
                return QString::fromUtf8(name);
            }
        }
        return QFont().family();
    }();
    return family;
}

// The caption as drawn: without the ampersand of the access key.
int CaptionWidth(const QWidget* widget, const QString& caption) {
    QString shown = caption;
    shown.remove(QLatin1Char('&'));
    return widget->fontMetrics().horizontalAdvance(shown);
}

bool LabelFits(const QLabel* label) {
    const QWidget* named = label->buddy();
    if (label->wordWrap() || named == nullptr || named->parentWidget() != label->parentWidget() ||
        named->x() <= label->x()) {
        return true;
    }
    return label->x() + CaptionWidth(label, label->text()) <= named->x();
}

bool ButtonFits(const QAbstractButton* button) {
    if (button->text().isEmpty()) {
        return true;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle* style = button->style();
    int room = button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    } else if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
    }
    return CaptionWidth(button, button->text()) <= room;
}

bool ComboFits(const QComboBox* combo) {
    // It fits its items itself.
    if (qobject_cast<const FittingComboBox*>(combo) != nullptr) {
        return true;
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const int room =
        combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    for (int i = 0; i < combo->count(); ++i) {
        if (CaptionWidth(combo, combo->itemText(i)) > room) {
            return false;
        }
    }
    return true;
}

template <class Widget, class Test> bool AllFit(const QWidget* window, Test fits) {
    const auto widgets = window->findChildren<Widget*>();
    return std::all_of(widgets.begin(), widgets.end(), fits);
}

} // namespace

QFont CaptionFont(double pointSize) {
    QFont font(CaptionFamily());
    font.setPointSizeF(pointSize);
    return font;
}

void SizeToText(QLabel* label) {
    label->setProperty(SizedToText, true);
    label->adjustSize();
}

bool CaptionsFit(const QWidget* window) {
    return AllFit<QLabel>(window, LabelFits) && AllFit<QAbstractButton>(window, ButtonFits) &&
           AllFit<QComboBox>(window, ComboFits);
}

void FitCaptionFont(QWidget* window) {
    for (double size = CaptionPointSize; size >= SmallestCaptionPointSize;
         size -= CaptionPointStep) {
        window->setFont(CaptionFont(size));
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->property(SizedToText).toBool()) {
                label->adjustSize();
            }
        }
        if (CaptionsFit(window)) {
            return;
        }
    }
}

} // namespace halvorn::ui
