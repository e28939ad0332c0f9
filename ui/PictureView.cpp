#include "ui/PictureView.h"

#include "picture/PicturePainter.h"
#include "ui/ReportFont.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvorn::ui {

namespace {
// Narrower than this the figures would vanish; the scroll area scrolls.
constexpr int LeastWidth = 160;
} // namespace

PictureView::PictureView(QWidget* parent)
    : QWidget(parent), fonts_{QGuiApplication::font(), ReportFont()} {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Relayout();
}

void PictureView::SetScene(PictureScene scene) {
    scene_ = std::move(scene);
    Relayout();
}

// The layout measures every label of every figure: it is made again only
// when the width it was made for changes.
void PictureView::FitWidth(int width) {
    const int fitted = std::max(width, LeastWidth);
    if (fitted == this->width() && layout_ && layout_->Width() == fitted) {
        return;
    }
    resize(fitted, height());
    Relayout();
}

void PictureView::Relayout() {
    layout_.emplace(scene_, std::max(width(), LeastWidth), fonts_);
    resize(std::max(width(), LeastWidth), static_cast<int>(std::ceil(layout_->Height())));
    update();
}

QImage PictureView::Image() const {
    return picture::RenderPicture(scene_, width(), devicePixelRatioF(), fonts_);
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    picture::PaintPicture(painter, *layout_, event->rect());
}

} // namespace halvorn::ui
