// A borderless picture that acts as a button, sized to its picture, that
// the keyboard reaches as well.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace halvorn::ui {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace halvorn::ui
