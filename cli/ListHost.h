// The list pane of the command line: the solution lines kept in memory in list
// order, and the loader's message boxes turned into lines on an error stream.
#pragma once

#include "core/ModuleRings.h"

#include <ostream>
#include <string>
#include <vector>

namespace halvorn::cli {

class ListHost : public Host {
public:
    explicit ListHost(std::ostream& messages) : messages_(messages) {}

    void ShowMessage(std::string_view text, std::string_view title) override;
    // Nothing to deliver: there is no Abort button to press.
    void Yield() override {}
    // Progress texts are not printed; the final text comes back from the search.
    void UpdateStatus(std::string_view) override {}
    void InsertResult(std::string_view result, Int16 position) override;
    void Renumber() override;

    Int16 ListCount() const { return static_cast<Int16>(lines_.size()); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::ostream& messages_;
    std::vector<std::string> lines_;
};

} // namespace halvorn::cli
