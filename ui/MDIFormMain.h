// The main window: the header strip with every input and command, and the
// pane area below it that holds the solution list and one report pane.
#pragma once

#include "core/ModuleRings.h"
#include "ui/ReportPane.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace halvorn::ui {

class FormOutputLDraw;
class FormOutputList;
class FormOutputPicture;
class FormOutputText;
struct RadiusField;

class MDIFormMain : public QWidget, public Host {
    Q_OBJECT
public:
    // Halvorn.txt beside the executable, or the installed one (CataloguePathFor).
    static QString DefaultCataloguePath();

    explicit MDIFormMain(const QString& cataloguePath = DefaultCataloguePath(),
                         QWidget* parent = nullptr);
    ~MDIFormMain() override;

    // True when the display drop-down shows "Show as LDraw code".
    bool OutputLDraw() const;
    // True when the display drop-down shows "Show as Picture".
    bool OutputPicture() const;

    FormOutputList& ListPane() const { return *list_; }
    FormOutputText& TextPane() const { return *text_; }
    FormOutputLDraw& LDrawPane() const { return *ldraw_; }
    FormOutputPicture& PicturePane() const { return *picture_; }

    // What the Close command does once it has raised AbortSearch; by default
    // the process ends on the spot.
    void SetQuit(std::function<void()> quit) { quit_ = std::move(quit); }

    // Host
    void ShowMessage(std::string_view text, std::string_view title) override;
    void Yield() override;
    void UpdateStatus(std::string_view status) override;
    void InsertResult(std::string_view result, Int16 position) override;
    void Renumber() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The header strip's height, in twips; the pane area fills the rest.
    static constexpr int HeaderHeight = 2295;
    // The options group holds two columns; the window is as wide as it needs.
    static constexpr int OptionsWidth = 4455;
    static constexpr int WindowWidth = 4440 + OptionsWidth + 105;
    // The window's first height, in twips.
    static constexpr int WindowHeight = 3900;

    void BuildHeader();
    void BuildRadii();
    QLineEdit* MakeRadius(const RadiusField& field);
    void BuildShape();
    void BuildOptions();
    void BuildBudget();
    void BuildCommands();
    void BuildPaneArea();
    void ConnectSignals();
    void StartUp(const QString& cataloguePath);

    // The three report panes, in the order of the display drop-down.
    std::array<ReportPane*, 3> ReportPanes() const;
    // The report pane that the display drop-down chooses.
    ReportPane& ShownReportPane() const;
    // What the reports are built from as the panes show it now.
    ReportInput ReportSource() const;
    // Places and sizes the visible panes in the pane area.
    void SizeForms();
    // Rebuilds and shows the report that the display mode chooses.
    void UpdateOutput();
    // The report panes share one folded state, whichever of them is shown.
    void FoldReports(const ReportPane& folded);
    // The LDraw code and the picture place the solutions by the parameter row.
    void RebuildPlacedReports();

    void Find();
    SearchRequest RequestFromInputs() const;
    // The decimals 0 to 6 (6 chosen) and the solution limits (100 chosen).
    void FillBudgetChoices();
    void ShowResults();
    void Abort();
    void CloseProgram();
    void ShowAbout();
    void ApplyEnablingRule();
    void DisplayChanged();
    void SetInputsEnabled(bool enabled);
    void FollowFocus(QWidget* now);
    void HidePanes();

    QWidget* Header = nullptr;
    QGroupBox* FrameRadii = nullptr;
    QLineEdit* TextInnerRadius = nullptr;
    QLineEdit* TextOuterRadius = nullptr;
    QGroupBox* FrameShape = nullptr;
    QRadioButton* OptionRing = nullptr;
    QRadioButton* OptionCone = nullptr;
    QComboBox* ComboAngle = nullptr;
    QGroupBox* FrameOptions = nullptr;
    QComboBox* ComboMax = nullptr;
    QCheckBox* CheckNewShapes = nullptr;
    QComboBox* ComboDecimals = nullptr;
    QComboBox* ComboLimit = nullptr;
    QPushButton* CommandFind = nullptr;
    QPushButton* CommandAbort = nullptr;
    QPushButton* CommandAbout = nullptr;
    QPushButton* CommandClose = nullptr;
    QComboBox* ComboDisplay = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* PictureExpand = nullptr;
    QLabel* PictureMinimize = nullptr;
    QWidget* PaneArea = nullptr;

    FormOutputList* list_ = nullptr;
    FormOutputText* text_ = nullptr;
    FormOutputLDraw* ldraw_ = nullptr;
    FormOutputPicture* picture_ = nullptr;
    // The fraction index of the last search, which the solution table does
    // not keep; 0 before the first search.
    Int16 searchAngle_ = 0;

    QMetaObject::Connection focusWatch_;
    std::function<void()> quit_;
    // A search is running: from the Find command's first step to its last.
    bool searching_ = false;
    // Abort or Close was asked for during this search. The search clears
    // AbortSearch when it starts, so a request made in the pending events
    // before that is raised again at each yield.
    bool abortRequested_ = false;
    // The window system asked to close the window while the search ran; the
    // close waits until the search has unwound out of its yields.
    bool closeRequested_ = false;
};

} // namespace halvorn::ui
