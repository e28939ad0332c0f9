// The main window's pane area: the list pane above the report pane that the
// display drop-down chooses, how they share the area, and what the reports
// are built from.
#include "ui/MDIFormMain.h"

#include "ui/Controls.h"
#include "ui/DevicePixels.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputPicture.h"
#include "ui/FormOutputText.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace halvorn::ui {

namespace {

// The list pane's height while both panes are open, at most.
constexpr float ListHeightCap = 2000.0F / TwipsPerPixel;

} // namespace

// The pane area shows the workspace colour wherever no pane covers it.
void MDIFormMain::BuildPaneArea() {
    PaneArea =
        Placed(new QWidget(this), "PaneArea",
               QRect(0, Px(HeaderHeight), width(), std::max(0, height() - Px(HeaderHeight))));
    PaneArea->setBackgroundRole(QPalette::Dark);
    PaneArea->setAutoFillBackground(true);
    const FoldPictures pictures{PictureMinimize->pixmap(), PictureExpand->pixmap()};
    list_ = new FormOutputList(pictures, PaneArea);
    text_ = new FormOutputText(pictures, PaneArea);
    ldraw_ = new FormOutputLDraw(pictures, PaneArea);
    picture_ = new FormOutputPicture(pictures, PaneArea);
}

bool MDIFormMain::OutputLDraw() const {
    return ComboDisplay->currentIndex() == 1;
}

bool MDIFormMain::OutputPicture() const {
    return ComboDisplay->currentIndex() == 2;
}

std::array<ReportPane*, 3> MDIFormMain::ReportPanes() const {
    return {text_, ldraw_, picture_};
}

ReportPane& MDIFormMain::ShownReportPane() const {
    if (OutputPicture()) {
        return *picture_;
    }
    if (OutputLDraw()) {
        return *ldraw_;
    }
    return *text_;
}

ReportInput MDIFormMain::ReportSource() const {
    ReportInput input;
    input.listCount = list_->ListCount();
    input.selected = list_->SelectedLines();
    input.lineText = [list = list_](Int16 index) { return list->LineText(index); };
    input.parameters = ldraw_->Parameters();
    input.angle = searchAngle_;
    return input;
}

void MDIFormMain::UpdateOutput() {
    ReportPane& shown = ShownReportPane();
    for (ReportPane* pane : ReportPanes()) {
        if (pane != &shown) {
            pane->hide();
        }
    }
    shown.Clear();
    shown.UpdateResults(ReportSource());
    shown.show();
    list_->setFocus();
    SizeForms();
}

void MDIFormMain::FoldReports(const ReportPane& folded) {
    for (ReportPane* pane : ReportPanes()) {
        if (pane != &folded) {
            pane->SetMinimize(folded.Minimized());
        }
    }
    SizeForms();
}

// The placement is typed into the LDraw pane, so the picture, which also
// follows it, is hidden then: it is rebuilt when it is shown.
void MDIFormMain::RebuildPlacedReports() {
    const ReportInput input = ReportSource();
    for (ReportPane* pane :
         {static_cast<ReportPane*>(ldraw_), static_cast<ReportPane*>(picture_)}) {
        if (!pane->isHidden()) {
            pane->UpdateResults(input);
        }
    }
}

void MDIFormMain::SizeForms() {
    if (list_->isHidden()) {
        return;
    }
    OutputPane* report = nullptr;
    for (ReportPane* pane : ReportPanes()) {
        if (report == nullptr && !pane->isHidden()) {
            report = pane;
        }
    }
    const int areaWidth = PaneArea->width();
    const int areaHeight = PaneArea->height();
    if (report == nullptr) {
        list_->Place(QRect(0, 0, areaWidth, areaHeight));
        return;
    }
    float h = 0;
    if (list_->Minimized()) {
        h = static_cast<float>(list_->height());
    } else if (report->Minimized()) {
        h = static_cast<float>(areaHeight - report->height());
    } else {
        h = std::min(static_cast<float>(areaHeight) / 2, ListHeightCap);
    }
    h = std::max(h, 0.0F);
    // The list's frame ends on a whole device row.
    list_->Place(QRect(0, 0, areaWidth, DeviceHeight(*PaneArea, 0, qRound(h))));
    const int listHeight = list_->height();
    report->Place(QRect(0, listHeight, areaWidth, std::max(areaHeight - listHeight, 0)));
}

void MDIFormMain::HidePanes() {
    list_->hide();
    for (ReportPane* pane : ReportPanes()) {
        pane->hide();
    }
}

} // namespace halvorn::ui
