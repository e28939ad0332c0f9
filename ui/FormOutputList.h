// The solution list pane: one line per solution of the last search, each
// with a check box; line n always describes row n of the solution table.
#pragma once

#include "ui/OutputPane.h"

#include "core/ModuleRings.h"
#include "reports/Selection.h"

#include <string>
#include <string_view>

class QListWidget;
class QListWidgetItem;

namespace halvorn::ui {

class FormOutputList : public OutputPane {
    Q_OBJECT
public:
    FormOutputList(const FoldPictures& pictures, QWidget* parent);

    Int16 ListCount() const;
    // Whether line `index` (1-based) is checked; false outside 1..ListCount.
    bool Selected(Int16 index) const;
    // The same question, in the form the reports ask it.
    SelectedFn SelectedLines() const;
    // The text of line `index` (1-based) as shown; empty outside 1..ListCount.
    std::string LineText(Int16 index) const;

    void Clear();
    // Inserts `result` so that it becomes line `position` (1-based).
    void InsertResult(std::string_view result, Int16 position);
    // Puts "1: ", "2: ", ... in front of the lines.
    void Renumber();

signals:
    // A line was checked or cleared.
    void CheckChanged();

protected:
    void LayoutContent() override;
    void ShowContent(bool visible) override;

private:
    void ItemChanged(QListWidgetItem* item);

    QListWidget* ListOutput;
};

} // namespace halvorn::ui
