#include "ui/AccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>

namespace halvorn::ui {

namespace {

// The caption that carries a control's access key, where it has one.
QString Caption(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->buddy() != nullptr ? label->text() : QString();
    }
    return {};
}

bool IsAccessKey(const QKeyEvent& event) {
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
           event.key() >= Qt::Key_0 && event.key() <= Qt::Key_Z;
}

} // namespace

AccessKeys::AccessKeys(QWidget& window, QWidget& header, QWidget& paneArea)
    : QObject(&window), window_(window), header_(header), paneArea_(paneArea) {
    // Before the focus widget and Qt's own shortcut handling see the key.
    qApp->installEventFilter(this);
}

bool AccessKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!override && event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto* focus = qobject_cast<const QWidget*>(watched);
    if (!IsAccessKey(*key) || focus == nullptr || focus->window() != &window_) {
        return false;
    }
    if (override) {
        // Keeps the key from Qt's shortcuts; it then comes as a key press.
        event->accept();
        return true;
    }
    // A key that names no visible, enabled control is not typed either.
    if (QWidget* target = Target(*key, focus)) {
        Press(target);
    }
    return true;
}

QWidget* AccessKeys::Target(const QKeyEvent& event, const QWidget* focus) const {
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(event.key())));
    QList<QWidget*> candidates;
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
        if (widget->window() == &window_ && widget->isVisible() && widget->isEnabled() &&
            QKeySequence::mnemonic(Caption(widget)) == wanted) {
            candidates << widget;
        }
    }
    const QWidget* area = AreaOf(focus);
    for (QWidget* candidate : candidates) {
        if (AreaOf(candidate) == area) {
            return candidate;
        }
    }
    // Close ends the program at once: from a pane it takes a key that no
    // pane has.
    for (QWidget* candidate : candidates) {
        if (AreaOf(candidate) != &header_) {
            return candidate;
        }
    }
    return candidates.value(0);
}

const QWidget* AccessKeys::AreaOf(const QWidget* widget) const {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == &header_ || widget->parentWidget() == &paneArea_) {
            return widget;
        }
    }
    return nullptr;
}

void AccessKeys::Press(QWidget* target) {
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        if (button->focusPolicy() != Qt::NoFocus) {
            button->setFocus(Qt::ShortcutFocusReason);
        }
        button->click();
        return;
    }
    QWidget* buddy = static_cast<QLabel*>(target)->buddy();
    if (buddy->isEnabled() && buddy->focusPolicy() != Qt::NoFocus) {
        buddy->setFocus(Qt::ShortcutFocusReason);
    }
}

} // namespace halvorn::ui
