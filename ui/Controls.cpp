#include "ui/Controls.h"

#include "ui/CaptionFont.h"
#include "ui/Twips.h"

namespace halvorn::ui {

QLabel* MakeLabel(const char* name, const QString& caption, int left, int top, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->move(Px(left), Px(top));
    SizeToText(label);
    return label;
}

} // namespace halvorn::ui
