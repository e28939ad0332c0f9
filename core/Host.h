// What the core needs of the window system, or of any other front end: the
// loader's message box and the search's yield and three outputs.
#pragma once

#include "core/FixedTables.h"

#include <string_view>

namespace halvorn {

class Host {
public:
    virtual ~Host() = default;
    // A modal message box with a single OK button and no icon.
    virtual void ShowMessage(std::string_view text, std::string_view title) = 0;
    // Delivers every pending event (Abort, Close, repaints) and returns.
    virtual void Yield() = 0;
    // Replaces the text of the status line.
    virtual void UpdateStatus(std::string_view status) = 0;
    // Inserts a list line so that it becomes line `position` (1-based).
    virtual void InsertResult(std::string_view result, Int16 position) = 0;
    // Puts "1: ", "2: ", ... in front of the list lines.
    virtual void Renumber() = 0;
};

// A host that shows nothing and has no events: the base of the hosts that
// care about only some of the outputs.
class SilentHost : public Host {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
    void Yield() override {}
    void UpdateStatus(std::string_view) override {}
    void InsertResult(std::string_view, Int16) override {}
    void Renumber() override {}
};

} // namespace halvorn
