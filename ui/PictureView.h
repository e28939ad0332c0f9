// The picture of the checked solutions inside its scroll area: laid out at
// the width it is given, painted only where it is exposed, so that any
// number of solutions costs no more memory than their description.
#pragma once

#include "picture/PictureLayout.h"
#include "reports/PictureScene.h"

#include <QWidget>

#include <optional>

namespace halvorn::ui {

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent);

    void SetScene(PictureScene scene);
    // Lays the picture out `width` pixels wide and takes its height.
    void FitWidth(int width);

    const PictureScene& Scene() const { return scene_; }
    const picture::PictureLayout& Layout() const { return *layout_; }
    // The whole picture as the clipboard takes it, at this screen's scale.
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Relayout();

    PictureScene scene_;
    picture::PictureFonts fonts_;
    std::optional<picture::PictureLayout> layout_;
};

} // namespace halvorn::ui
