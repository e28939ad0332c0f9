// A host for tests: records every message, status text and list line, and
// keeps the list lines in order as the list pane would.
#pragma once

#include "core/ModuleRings.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace halvorn::testing {

class RecordingHost : public SilentHost {
public:
    struct Message {
        std::string text;
        std::string title;
        bool operator==(const Message&) const = default;
    };

    std::vector<Message> messages;
    std::vector<std::string> statuses;
    std::vector<std::string> lines;
    int yields = 0;
    int renumbers = 0;
    // Runs at every yield, e.g. to press Abort after some yields.
    std::function<void(int yieldNumber)> onYield;

    void ShowMessage(std::string_view text, std::string_view title) override {
        messages.push_back({std::string(text), std::string(title)});
    }
    void Yield() override {
        ++yields;
        if (onYield) {
            onYield(yields);
        }
    }
    void UpdateStatus(std::string_view status) override { statuses.emplace_back(status); }
    void InsertResult(std::string_view result, Int16 position) override {
        lines.insert(lines.begin() + (position - 1), std::string(result));
    }
    void Renumber() override {
        ++renumbers;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i] = std::to_string(i + 1) + ": " + lines[i];
        }
    }
};

} // namespace halvorn::testing
