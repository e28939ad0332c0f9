// The main window's access keys (Alt + the underlined letter), handled in
// one place for three reasons:
// - scope: where a key is shared, the control in the focus's own area (the
//   header strip or one pane) wins; from a pane without that key, another
//   pane's before the header strip's;
// - timing: a button takes its click at once, so the choice is in force for
//   the very next key, where Qt's animated click would toggle it late;
// - no target: an Alt+letter that names no visible, enabled control does
//   nothing, rather than reach the focused box as a typed letter.
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace halvorn::ui {

class AccessKeys : public QObject {
    Q_OBJECT
public:
    // `header` is one area, and so is each child of `paneArea`.
    AccessKeys(QWidget& window, QWidget& header, QWidget& paneArea);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Target(const QKeyEvent& event, const QWidget* focus) const;
    const QWidget* AreaOf(const QWidget* widget) const;
    static void Press(QWidget* target);

    QWidget& window_;
    QWidget& header_;
    QWidget& paneArea_;
};

} // namespace halvorn::ui
