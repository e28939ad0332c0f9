// A drop-down whose items may be wider than its field: the list opens as
// wide as its widest item, and the field shows the chosen item in a smaller
// size where that fits, else cut short with an ellipsis.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QString>

namespace halvorn::ui {

class FittingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FittingComboBox(QWidget* parent = nullptr);

    // The font and the text the field shows the chosen item in.
    QFont ShownFont() const;
    QString ShownText() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FieldWidth() const;
    // The chosen item as the field shows it in `shown`.
    QString ShownText(const QFont& shown) const;
};

} // namespace halvorn::ui
