// A check box whose box stands to the right of its caption, the caption
// starting at the left edge. A right-to-left layout would move the caption's
// closing colon to its front.
#pragma once

#include <QCheckBox>

namespace halvorn::ui {

class RightCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit RightCheckBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect IndicatorRect(const QRect& leftIndicator) const;
};

} // namespace halvorn::ui
