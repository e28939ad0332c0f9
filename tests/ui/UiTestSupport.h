// What the window tests share: catalogue files of their own, a main window
// that is shown and active, named controls, and acting inside a running
// search.
#pragma once

#include "ui/MDIFormMain.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace halvorn::ui::testing {

// The control called `name` under `root`; a missing control ends the test
// program, since every check after it would be meaningless.
template <class Widget> Widget* Child(const QObject* root, const char* name) {
    auto* widget = root->findChild<Widget*>(QString::fromUtf8(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

// A catalogue file in a folder of its own that lives as long as the object.
class Catalogue {
public:
    explicit Catalogue(const QByteArray& text);
    const QString& Path() const { return path_; }

    // Only the generated defaults remain.
    static QByteArray Empty() { return {}; }
    // One official ring from 1 to 2, then 100 rings of equal radii, each of
    // which keeps the radius it starts at: a search from 1 to 2 of up to 8
    // rings finds the one ring, and behind every chain of equal rings that
    // one ring again, until the 100-solution limit ends it. So it yields
    // many times before its end, whichever order it walks the chains in.
    static QByteArray Long();

private:
    QTemporaryDir dir_;
    QString path_;
};

// A main window over its own catalogue, shown and active.
struct Window {
    explicit Window(const QByteArray& catalogue = Catalogue::Empty());
    MDIFormMain* operator->() const { return main.get(); }
    MDIFormMain& operator*() const { return *main; }

    Catalogue file;
    std::unique_ptr<MDIFormMain> main;
};

// Types the six inputs as a person would and leaves Find to the caller.
struct Request {
    QString inner;
    QString outer;
    bool includeNew = false;
    int maximum = 3;
};
void TypeRequest(MDIFormMain& main, const Request& request);
// A search that reaches the 100-solution limit after many yields.
inline const Request LongRequest{"1", "2", false, 8};
// Whether the list pane and every report pane are hidden, as during a search.
bool PanesHidden(const MDIFormMain& main);
// Presses Enter in the outer radius box; returns once the Find command has.
void PressEnter(MDIFormMain& main);

QString Status(const MDIFormMain& main);
QStringList ListLines(const MDIFormMain& main);

// The status line while the search runs, and while the Find command lets
// pending events run before it calls the search.
inline const QString Searching = QStringLiteral("Please wait... ");
inline const QString AboutToSearch = QStringLiteral("Please wait....");

// Runs `action` once, at the first round of pending events while the status
// line begins with `status`: by default inside the search's first yield. A
// watchdog raises AbortSearch after some seconds so that a failing test
// ends; Fired() tells whether the action ran and Rescued() whether the
// watchdog had to step in.
class DuringSearch : public QObject {
public:
    DuringSearch(MDIFormMain& main, std::function<void()> action,
                 const QString& status = Searching);
    bool Fired() const { return fired_; }
    bool Rescued() const { return rescued_; }

private:
    void timerEvent(QTimerEvent* event) override;

    MDIFormMain& main_;
    std::function<void()> action_;
    QString status_;
    int poll_ = 0;
    int watchdog_ = 0;
    bool fired_ = false;
    bool rescued_ = false;
};

// Presses a key on whatever has the keyboard focus, as a person would.
void PressKey(MDIFormMain& main, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The report text as its box holds it: the reports end lines with CR LF,
// the box keeps each line as a block.
QString Displayed(const QString& crlfText);

} // namespace halvorn::ui::testing
