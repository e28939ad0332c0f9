/*
 * Keeps the solutions of a search as lines with check boxes. InsertResult puts each line in
 * unchecked, Renumber then adds the final numbers, and a changed check passes through ItemChanged,
 * which emits CheckChanged. Callers count lines from 1 and the list widget from 0, so indexes
 * shift by one on the way in.
 */
#include "ui/FormOutputList.h"

#include "picture/QtText.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace halvorn::ui {

namespace {

constexpr OutputPane::Design ListDesign{"List of solutions", "&List of solutions:", 4695, 3000,
                                        "Minimize or expand list"};

// The check state is the one thing the user changes about a line; the
// stored copy tells a check from a change of the text.
constexpr int CheckedRole = Qt::UserRole;

// A list view lays out every line again when any line's data changes, since
// its size might; a check changes no size, and with 10,000 lines the layout
// would take a tenth of a second at every check.
class CheckList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override {
        // An empty role list means that anything may have changed, yet all_of is true for an empty
        // range, so it is ruled out first. A new text reports the display role and takes the full
        // path.
        const bool checkOnly =
            !roles.isEmpty() && std::all_of(roles.begin(), roles.end(), [](int role) {
                return role == Qt::CheckStateRole || role == CheckedRole;
            });
        if (checkOnly) {
            // The base view still repaints the line; calling past QListWidget leaves out only the
            // new layout.
            QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        } else {
            QListWidget::dataChanged(topLeft, bottomRight, roles);
        }
    }
};

} // namespace

FormOutputList::FormOutputList(const FoldPictures& pictures, QWidget* parent)
    : OutputPane(ListDesign, pictures, parent), ListOutput(new CheckList(this)) {
    setObjectName(QStringLiteral("FormOutputList"));
    ListOutput->setObjectName(QStringLiteral("ListOutput"));
    ListOutput->setGeometry(TwipRect(0, 240, 4695, 2760));
    ListOutput->setToolTip(QStringLiteral("Check solutions to see details"));
    Title()->setBuddy(ListOutput);
    setFocusProxy(ListOutput);
    FoldButtonAfter(ListOutput);
    connect(ListOutput, &QListWidget::itemChanged, this, &FormOutputList::ItemChanged);
    Clear();
}

Int16 FormOutputList::ListCount() const {
    return static_cast<Int16>(ListOutput->count());
}

bool FormOutputList::Selected(Int16 index) const {
    if (index < 1 || index > ListCount()) {
        return false;
    }
    return ListOutput->item(index - 1)->checkState() == Qt::Checked;
}

SelectedFn FormOutputList::SelectedLines() const {
    // The function reads the check boxes at each call, not a copy of them, so it must not outlive
    // this pane.
    return [this](Int16 index) { return Selected(index); };
}

std::string FormOutputList::LineText(Int16 index) const {
    if (index < 1 || index > ListCount()) {
        return {};
    }
    return ToStdString(ListOutput->item(index - 1)->text());
}

void FormOutputList::Clear() {
    ListOutput->clear();
}

void FormOutputList::InsertResult(std::string_view result, Int16 position) {
    const QSignalBlocker blocker(ListOutput);
    auto* item = new QListWidgetItem(ToQString(result));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(CheckedRole, false);
    ListOutput->insertItem(position - 1, item);
}

void FormOutputList::Renumber() {
    const QSignalBlocker blocker(ListOutput);
    const Int16 count = ListCount();
    for (Int16 i = 1; i <= count; ++i) {
        QListWidgetItem* item = ListOutput->item(i - 1);
        // The number goes in front of whatever text is there, so this runs once after the last
        // insertion; a second run would give "1: 1: ".
        item->setText(QString::number(i) + QStringLiteral(": ") + item->text());
    }
}

void FormOutputList::ItemChanged(QListWidgetItem* item) {
    const bool checked = item->checkState() == Qt::Checked;
    if (item->data(CheckedRole).toBool() == checked) {
        return;
    }
    // Storing the state raises itemChanged again from inside this call. The stored copy is already
    // equal by then, so the nested call returns and CheckChanged goes out once per check.
    item->setData(CheckedRole, checked);
    emit CheckChanged();
}

void FormOutputList::LayoutContent() {
    const int top = ContentTop();
    ListOutput->setGeometry(0, top, width(), std::max(0, height() - top));
    // With a height of 200 and a top of 20 this gives 180 + 20, no change; a pane lower than its
    // top grows to it.
    resize(width(), ListOutput->height() + ListOutput->y());
}

void FormOutputList::ShowContent(bool visible) {
    ListOutput->setVisible(visible);
}

} // namespace halvorn::ui
