// What the three panes of the pane area share: a title line, a small button
// at the top right that folds the pane to that line, and the resize handling
// that fits the content below the title.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace halvorn::ui {

class PictureButton;

// The fold button's two pictures: of an open pane and of a folded one.
struct FoldPictures {
    QPixmap minimize;
    QPixmap expand;
};

class OutputPane : public QWidget {
    Q_OBJECT
public:
    // Whether the pane shows its title line only.
    bool Minimized() const { return minimized_; }
    // Folds or opens this pane alone: content, layout and button picture.
    void SetMinimize(bool state);
    // Moves and sizes the pane, then lets its resize handler fit it, also
    // while the window is not on screen and Qt holds the resize event back.
    void Place(const QRect& place);

    // The pane's own texts and its first size, in twips.
    struct Design {
        const char* windowTitle;
        const char* caption;
        int width;
        int height;
        const char* minimizeTip;
    };

signals:
    // The fold button was pressed and this pane has folded or opened; the
    // other panes have not yet moved.
    void FoldToggled();

protected:
    OutputPane(const Design& design, const FoldPictures& pictures, QWidget* parent);

    QLabel* Title() const { return LabelTitle; }
    int TitleHeight() const;
    // Where the content below the title line starts.
    int ContentTop() const;
    // Puts the fold button next in the Tab order after the pane's last
    // control. Before the focus proxy it would be skipped.
    void FoldButtonAfter(QWidget* lastControl);

    // Lays out the content of an open pane (the part of the resize handler
    // that differs from pane to pane).
    virtual void LayoutContent() = 0;
    virtual void ShowContent(bool visible) = 0;

    void ResizeHandler();
    void resizeEvent(QResizeEvent* event) override;

private:
    void MinimizeClicked();

    FoldPictures pictures_;
    QLabel* LabelTitle;
    PictureButton* CommandMinimize;
    bool minimized_ = false;
};

} // namespace halvorn::ui
