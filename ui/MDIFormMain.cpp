#include "ui/MDIFormMain.h"

#include "core/BuildInfo.h"
#include "core/CatalogueLocation.h"
#include "core/Platform.h"
#include "core/PrunedSearch.h"
#include "picture/QtText.h"
#include "ui/AccessKeys.h"
#include "ui/CaptionFont.h"
#include "ui/Controls.h"
#include "ui/FormAbout.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace halvorn::ui {

namespace {

constexpr int MaximumChoices = 8;
constexpr int DefaultMaximumIndex = 2;
// Every limit is ten times the one before.
constexpr std::array<int, 3> LimitChoices{MaxSolutions, 10 * MaxSolutions, SolutionCapacity};

// No window event may follow the Close command, so not even Qt's own
// shutdown runs.
void EndProgram() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QString MDIFormMain::DefaultCataloguePath() {
    const std::string program = ToStdString(QCoreApplication::applicationFilePath());
    const std::filesystem::path folder = platform::PathFromUtf8(platform::ProgramFolder(program));
    return QString::fromStdU16String(CataloguePathFor(folder).u16string());
}

MDIFormMain::MDIFormMain(const QString& cataloguePath, QWidget* parent)
    : QWidget(parent), quit_(EndProgram) {
    setObjectName(QStringLiteral("MDIFormMain"));
    setWindowTitle(QStringLiteral("Halvorn ") + ToQString(Version));
    setWindowIcon(ProgramIcon());
    resize(TwipSize(WindowWidth, WindowHeight));
    // Smaller, the header strip would lose its commands off the edges.
    setMinimumSize(TwipSize(WindowWidth, HeaderHeight));
    BuildHeader();
    BuildPaneArea();
    ConnectSignals();
    new AccessKeys(*this, *Header, *PaneArea);
    StartUp(cataloguePath);
    FitCaptionFont(this);
}

// The focus moves while the controls are taken down, after this window has
// ceased to be one.
MDIFormMain::~MDIFormMain() {
    disconnect(focusWatch_);
}

// ---------------------------------------------------------------- building

// The header strip is built in MDIFormMainHeader.cpp, the pane area in
// MDIFormMainPanes.cpp.

// Every connection of the window: the header's controls call the commands,
// the panes signal what the user did to them.
void MDIFormMain::ConnectSignals() {
    for (QLineEdit* radius : {TextInnerRadius, TextOuterRadius}) {
        connect(radius, &QLineEdit::textChanged, this, &MDIFormMain::ApplyEnablingRule);
    }
    connect(CommandFind, &QPushButton::clicked, this, &MDIFormMain::Find);
    connect(CommandAbort, &QPushButton::clicked, this, &MDIFormMain::Abort);
    connect(CommandAbout, &QPushButton::clicked, this, &MDIFormMain::ShowAbout);
    connect(CommandClose, &QPushButton::clicked, this, &MDIFormMain::CloseProgram);
    // A choice of the same entry changes nothing shown, so the change alone
    // rebuilds; listening to the click as well would rebuild twice.
    connect(ComboDisplay, &QComboBox::currentIndexChanged, this, &MDIFormMain::DisplayChanged);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { FollowFocus(now); });

    connect(list_, &FormOutputList::CheckChanged, this, &MDIFormMain::UpdateOutput);
    connect(list_, &OutputPane::FoldToggled, this, &MDIFormMain::SizeForms);
    for (ReportPane* pane : ReportPanes()) {
        connect(pane, &OutputPane::FoldToggled, this, [this, pane] { FoldReports(*pane); });
    }
    connect(ldraw_, &FormOutputLDraw::ParametersChanged, this, &MDIFormMain::RebuildPlacedReports);
}

void MDIFormMain::StartUp(const QString& cataloguePath) {
    HidePanes();
    LoadShapes(ToStdString(cataloguePath), *this);
    ComboMax->clear();
    for (int maximum = 1; maximum <= MaximumChoices; ++maximum) {
        ComboMax->addItem(QString::number(maximum));
    }
    ComboMax->setCurrentIndex(DefaultMaximumIndex);
    FillBudgetChoices();
    // The six fractions always, then the families the file filled, in its order.
    ComboAngle->clear();
    for (int family = 1; family <= FamilyCount; ++family) {
        if (family <= AngleCount || FamilyHoldsEntries(family)) {
            ComboAngle->addItem(ToQString(FamilyName(family)));
        }
    }
    ComboAngle->setCurrentIndex(AngleFromName("4-4") - 1);
    ComboDisplay->setCurrentIndex(0);
    TextInnerRadius->setFocus();
}

// ---------------------------------------------------------------- the host

void MDIFormMain::ShowMessage(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok, this);
    box.exec();
}

void MDIFormMain::Yield() {
    QCoreApplication::processEvents();
    if (abortRequested_) {
        AbortSearch = true;
    }
}

void MDIFormMain::UpdateStatus(std::string_view status) {
    LabelStatus->setText(ToQString(status));
}

void MDIFormMain::InsertResult(std::string_view result, Int16 position) {
    list_->InsertResult(result, position);
}

void MDIFormMain::Renumber() {
    list_->Renumber();
}

// ---------------------------------------------------------------- commands

void MDIFormMain::Find() {
    if (searching_) {
        return;
    }
    searching_ = true;
    abortRequested_ = false;
    CommandAbort->setEnabled(true);
    CommandFind->setEnabled(false);
    SetInputsEnabled(false);
    HidePanes();
    list_->Clear();
    for (ReportPane* pane : ReportPanes()) {
        pane->Clear();
    }
    UpdateStatus("Please wait....");
    QCoreApplication::processEvents();

    const SearchRequest request = RequestFromInputs().InnerToOuter();
    searchAngle_ = request.angle;
    UpdateStatus(FindShapesPruned(request, *this));
    searching_ = false;
    if (closeRequested_) {
        close();
        return;
    }
    ShowResults();
}

SearchRequest MDIFormMain::RequestFromInputs() const {
    SearchRequest request;
    request.innerRadius = LeadingNumber(ToStdString(TextInnerRadius->text()));
    request.outerRadius = LeadingNumber(ToStdString(TextOuterRadius->text()));
    request.kind = OptionRing->isChecked() ? KindRing : KindCone;
    request.angle = FamilyFromName(ToStdString(ComboAngle->currentText()));
    request.maximum = 0;
    ToInt16(LeadingNumber(ToStdString(ComboMax->currentText())), request.maximum);
    request.includeNew = CheckNewShapes->isChecked();
    ToInt16(LeadingNumber(ToStdString(ComboDecimals->currentText())), request.decimals);
    ToInt16(LeadingNumber(ToStdString(ComboLimit->currentText())), request.limit);
    return request;
}

void MDIFormMain::FillBudgetChoices() {
    ComboDecimals->clear();
    for (int decimals = 0; decimals <= MaxScaleDecimals; ++decimals) {
        ComboDecimals->addItem(QString::number(decimals));
    }
    ComboDecimals->setCurrentIndex(MaxScaleDecimals);
    ComboLimit->clear();
    for (const int limit : LimitChoices) {
        ComboLimit->addItem(QString::number(limit));
    }
    ComboLimit->setCurrentIndex(0);
}

void MDIFormMain::ShowResults() {
    list_->show();
    ShownReportPane().show();
    SizeForms();
    CommandAbort->setEnabled(false);
    CommandFind->setEnabled(true);
    SetInputsEnabled(true);
    TextInnerRadius->setFocus();
}

void MDIFormMain::Abort() {
    abortRequested_ = true;
    AbortSearch = true;
    CommandAbort->setEnabled(false);
}

void MDIFormMain::CloseProgram() {
    abortRequested_ = true;
    AbortSearch = true;
    quit_();
}

void MDIFormMain::ShowAbout() {
    FormAbout about(this);
    about.exec();
}

void MDIFormMain::ApplyEnablingRule() {
    CommandFind->setEnabled(RadiusTextsAllowSearch(ToStdString(TextInnerRadius->text()),
                                                   ToStdString(TextOuterRadius->text())));
}

void MDIFormMain::DisplayChanged() {
    if (!list_->isHidden()) {
        UpdateOutput();
    }
}

// As in a dialog: a command button is the default button while it has the
// focus, and Find is wherever else in the window the focus is. Qt keeps that
// only inside dialogs; here a button that loses the focus loses the frame.
void MDIFormMain::FollowFocus(QWidget* now) {
    if (now == nullptr || now->window() != this) {
        return;
    }
    const auto* command = qobject_cast<const QPushButton*>(now);
    CommandFind->setDefault(command == nullptr || !command->autoDefault() ||
                            command == CommandFind);
}

void MDIFormMain::SetInputsEnabled(bool enabled) {
    FrameRadii->setEnabled(enabled);
    FrameShape->setEnabled(enabled);
    FrameOptions->setEnabled(enabled);
}

// ---------------------------------------------------------------- window events

void MDIFormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Header->setGeometry(0, 0, width(), Px(HeaderHeight));
    PaneArea->setGeometry(0, Px(HeaderHeight), width(), std::max(0, height() - Px(HeaderHeight)));
    // The focus stays where the user put it.
    SizeForms();
}

void MDIFormMain::closeEvent(QCloseEvent* event) {
    if (searching_) {
        closeRequested_ = true;
        abortRequested_ = true;
        AbortSearch = true;
        event->ignore();
        return;
    }
    list_->close();
    for (ReportPane* pane : ReportPanes()) {
        pane->close();
    }
    event->accept();
}

void MDIFormMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && CommandAbort->isEnabled()) {
        CommandAbort->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Enter presses Find from anywhere in the header strip that does not take
// Enter itself, and only while Find is enabled.
bool MDIFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Header && IsEnterKey(event) && CommandFind->isEnabled()) {
        CommandFind->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace halvorn::ui
