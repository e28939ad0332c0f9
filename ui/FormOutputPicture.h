// The picture report pane: the checked solutions drawn one under another,
// placed by the LDraw code pane's origin, height and axis.
#pragma once

#include "ui/ReportPane.h"

class QAction;
class QScrollArea;

namespace halvorn::ui {

class PictureView;

class FormOutputPicture : public ReportPane {
    Q_OBJECT
public:
    FormOutputPicture(const FoldPictures& pictures, QWidget* parent);

    void Clear() override;
    void UpdateResults(const ReportInput& input) override;

    const PictureView& Picture() const { return *PicturePicture; }
    // Puts the whole picture on the clipboard as an image.
    void CopyPicture();

protected:
    void LayoutContent() override;
    void ShowContent(bool visible) override;

private:
    void FitPicture();

    QScrollArea* ScrollPicture;
    PictureView* PicturePicture;
    QAction* ActionCopy;
};

} // namespace halvorn::ui
