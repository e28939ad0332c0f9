// Small helpers that name and place the controls of every window, so that
// each window's code reads as its table of controls.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace halvorn::ui {

// Gives `widget` its control name and its place and size.
template <class Widget> Widget* Placed(Widget* widget, const char* name, const QRect& place) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(place);
    return widget;
}

// A label at (left, top) twips, sized to its caption.
QLabel* MakeLabel(const char* name, const QString& caption, int left, int top, QWidget* parent);

} // namespace halvorn::ui
