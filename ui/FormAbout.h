// The About box: the program's name, version and purpose.
#pragma once

#include <QDialog>

namespace halvorn::ui {

class FormAbout : public QDialog {
    Q_OBJECT
public:
    explicit FormAbout(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace halvorn::ui
