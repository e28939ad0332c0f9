#include "cli/ListHost.h"

#include <algorithm>

namespace halvorn::cli {

void ListHost::ShowMessage(std::string_view text, std::string_view title) {
    messages_ << title << ": " << text << '\n' << std::flush;
}

void ListHost::InsertResult(std::string_view result, Int16 position) {
    // The search only passes 1..ListCount + 1; anything else would write
    // outside the vector, so it is held to that range.
    const auto index = std::clamp<std::ptrdiff_t>(position - 1, 0, std::ssize(lines_));
    lines_.insert(lines_.begin() + index, std::string(result));
}

void ListHost::Renumber() {
    const std::size_t count = lines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        lines_[i] = std::to_string(i + 1) + ": " + lines_[i];
    }
}

} // namespace halvorn::cli
