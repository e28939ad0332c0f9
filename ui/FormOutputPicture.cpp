/*
 * Shows the checked solutions as one scrollable picture and copies it to the clipboard.
 * UpdateResults builds a scene from the report input and hands it to the picture view, which is
 * then fitted to the viewport's width; a new layout repeats only the fitting. The copy action
 * serves both the keyboard and the context menu.
 */
#include "ui/FormOutputPicture.h"

#include "picture/PicturePainter.h"
#include "reports/PictureScene.h"
#include "ui/PictureView.h"
#include "ui/Twips.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace halvorn::ui {

namespace {
constexpr OutputPane::Design PictureDesign{"Results as Picture",
                                           "&Selected results as picture:", 6615, 3945,
                                           "Minimize or expand results"};
} // namespace

FormOutputPicture::FormOutputPicture(const FoldPictures& pictures, QWidget* parent)
    : ReportPane(PictureDesign, pictures, parent), ScrollPicture(new QScrollArea(this)),
      PicturePicture(new PictureView(ScrollPicture)),
      ActionCopy(new QAction(QStringLiteral("&Copy Picture"), this)) {
    setObjectName(QStringLiteral("FormOutputPicture"));
    ScrollPicture->setObjectName(QStringLiteral("ScrollPicture"));
    PicturePicture->setObjectName(QStringLiteral("PicturePicture"));
    // In twips, 240 for the title and 3705 for the picture fill the design height of 3945;
    // LayoutContent later replaces this.
    ScrollPicture->setGeometry(TwipRect(0, 240, 6615, 3705));
    // The picture takes the width it is given; a scroll bar that came and
    // went with its height would change that width each time.
    ScrollPicture->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollPicture->setWidget(PicturePicture);
    // Below a short picture the viewport continues its paper.
    QPalette paper = ScrollPicture->viewport()->palette();
    paper.setColor(QPalette::Window, picture::Background);
    ScrollPicture->viewport()->setPalette(paper);
    // The palette colour shows only if the viewport fills its own background.
    ScrollPicture->viewport()->setAutoFillBackground(true);
    ScrollPicture->setFocusPolicy(Qt::StrongFocus);
    Title()->setBuddy(ScrollPicture);
    setFocusProxy(ScrollPicture);
    FoldButtonAfter(ScrollPicture);

    ActionCopy->setObjectName(QStringLiteral("ActionCopy"));
    ActionCopy->setShortcut(QKeySequence::Copy);
    // The shortcut works while the focus is in this pane or a child of it, so the copy key keeps
    // its usual meaning in the other panes.
    ActionCopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionCopy);
    // An actions context menu lists the widget's own actions, so the picture needs the action as
    // well as the pane.
    PicturePicture->addAction(ActionCopy);
    PicturePicture->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ActionCopy, &QAction::triggered, this, &FormOutputPicture::CopyPicture);
    Clear();
}

void FormOutputPicture::Clear() {
    // An empty input gives the scene for no results.
    PicturePicture->SetScene(BuildPictureScene({}));
}

void FormOutputPicture::UpdateResults(const ReportInput& input) {
    PicturePicture->SetScene(BuildPictureScene(input));
    // The fit follows the new scene, whose height at the same width may differ.
    FitPicture();
}

void FormOutputPicture::CopyPicture() {
    QGuiApplication::clipboard()->setImage(PicturePicture->Image());
}

void FormOutputPicture::FitPicture() {
    PicturePicture->FitWidth(ScrollPicture->viewport()->width());
}

void FormOutputPicture::LayoutContent() {
    const int top = ContentTop();
    // A pane lower than its title row gives the scroll area height 0, not a negative one.
    ScrollPicture->setGeometry(0, top, width(), std::max(0, height() - top));
    FitPicture();
}

void FormOutputPicture::ShowContent(bool visible) {
    ScrollPicture->setVisible(visible);
}

} // namespace halvorn::ui
