#include "ui/PictureButton.h"

#include <QPainter>

namespace halvorn::ui {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    // Reached by Tab and pressed by Space; a mouse click leaves the focus
    // where it was, so the list keeps it while panes fold.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    setFixedSize(picture_.deviceIndependentSize().toSize());
    update();
}

QSize PictureButton::sizeHint() const {
    return picture_.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At 9 x 7 pixels a focus frame would hide the picture; the highlight
    // behind it shows the focus instead.
    if (hasFocus()) {
        painter.fillRect(rect(), palette().brush(QPalette::Highlight));
    }
    painter.drawPixmap(rect(), picture_);
}

} // namespace halvorn::ui
