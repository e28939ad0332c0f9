/*
 * Keeps a pane's title, fold button and content in step with its size and fold state. Place,
 * SetMinimize and Qt's resize events all end in ResizeHandler, which moves the button to the right
 * edge and then either cuts the pane to its title line or calls the subclass's LayoutContent. A
 * click on the button folds the pane first and then tells listeners.
 */
#include "ui/OutputPane.h"

#include "ui/CaptionFont.h"
#include "ui/DevicePixels.h"
#include "ui/PictureButton.h"
#include "ui/Twips.h"

#include <QLabel>

namespace halvorn::ui {

namespace {
constexpr int MinimizeTop = 40;
constexpr int MinimizeMargin = 40;
} // namespace

OutputPane::OutputPane(const Design& design, const FoldPictures& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures),
      LabelTitle(new QLabel(QString::fromUtf8(design.caption), this)),
      CommandMinimize(new PictureButton(this)) {
    setWindowTitle(QString::fromUtf8(design.windowTitle));
    // A pane covers the workspace colour wherever it lies.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    resize(TwipSize(design.width, design.height));
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->move(0, 0);
    SizeToText(LabelTitle);
    CommandMinimize->setObjectName(QStringLiteral("CommandMinimize"));
    CommandMinimize->setToolTip(QString::fromUtf8(design.minimizeTip));
    // Setting the picture fixes the button's size, which the move below needs.
    CommandMinimize->SetPicture(pictures_.minimize);
    // Placed directly, since ResizeHandler could call LayoutContent, still pure virtual during
    // construction.
    CommandMinimize->move(width() - CommandMinimize->width() - Px(MinimizeMargin), Px(MinimizeTop));
    connect(CommandMinimize, &PictureButton::clicked, this, &OutputPane::MinimizeClicked);
}

int OutputPane::TitleHeight() const {
    return LabelTitle->height();
}

int OutputPane::ContentTop() const {
    return DeviceTop(*this, TitleHeight());
}

void OutputPane::FoldButtonAfter(QWidget* lastControl) {
    setTabOrder(lastControl, CommandMinimize);
}

void OutputPane::Place(const QRect& place) {
    setGeometry(place);
    ResizeHandler();
}

void OutputPane::ResizeHandler() {
    CommandMinimize->move(width() - CommandMinimize->width() - Px(MinimizeMargin), Px(MinimizeTop));
    if (minimized_) {
        // May re-enter through resizeEvent; it ends there because an unchanged size raises no
        // further event.
        resize(width(), TitleHeight());
        return;
    }
    LayoutContent();
}

void OutputPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeHandler();
}

void OutputPane::SetMinimize(bool state) {
    minimized_ = state;
    ShowContent(!minimized_);
    ResizeHandler();
    CommandMinimize->SetPicture(minimized_ ? pictures_.expand : pictures_.minimize);
}

void OutputPane::MinimizeClicked() {
    SetMinimize(!minimized_);
    // Comes last, so a listener such as SizeForms can rely on the new state and the folded height.
    emit FoldToggled();
}

} // namespace halvorn::ui
