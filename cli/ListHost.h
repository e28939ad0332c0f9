// The list pane of the command line: the solution lines kept in memory in list
// order, and the loader's message boxes turned into lines on an error stream.
#pragma once

#include "core/Host.h"

#include <ostream>
#include <string>
#include <vector>

namespace halvorn::cli {

// Yield has nothing to deliver (there is no Abort button to press), and
// progress texts are not printed: the final text comes back from the search.
class ListHost : public SilentHost {
public:
    explicit ListHost(std::ostream& messages) : messages_(messages) {}

    void ShowMessage(std::string_view text, std::string_view title) override;
    void InsertResult(std::string_view result, Int16 position) override;
    void Renumber() override;

    Int16 ListCount() const { return static_cast<Int16>(lines_.size()); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::ostream& messages_;
    std::vector<std::string> lines_;
};

} // namespace halvorn::cli
