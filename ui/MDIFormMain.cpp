#include "ui/MDIFormMain.h"

#include "core/BuildInfo.h"
#include "core/CatalogueLocation.h"
#include "core/FastSearch.h"
#include "ui/CaptionFont.h"
#include "ui/Controls.h"
#include "ui/FormAbout.h"
#include "ui/FormOutputLDraw.h"
#include "ui/FormOutputList.h"
#include "ui/FormOutputText.h"
#include "ui/Pictures.h"
#include "ui/QtText.h"
#include "ui/RightCheckBox.h"
#include "ui/Twips.h"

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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace halvorn::ui {

namespace {

constexpr int HeaderHeight = 2295;
// The list pane's height while both panes are open, at most.
constexpr float ListHeightCap = 2000.0F / TwipsPerPixel;
constexpr int MaximumChoices = 8;
constexpr int DefaultMaximumIndex = 2;

// No window event may follow the Close command, so not even Qt's own
// shutdown runs.
void EndProgram() {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

template <class Widget> Widget* WithTip(Widget* widget, const char* tip) {
    widget->setToolTip(QString::fromUtf8(tip));
    return widget;
}

QPushButton* MakeCommand(const char* name, const char* caption, int left, const char* tip,
                         QWidget* parent) {
    auto* button = Placed(new QPushButton(QString::fromUtf8(caption), parent), name,
                          TwipRect(left, 1440, 1095, 375));
    button->setToolTip(QString::fromUtf8(tip));
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    return button;
}

QComboBox* MakeChoice(const char* name, const QRect& place, QWidget* parent) {
    return Placed(new QComboBox(parent), name, place);
}

QLabel* MakeHolder(const char* name, const QPixmap& picture, int top, QWidget* parent) {
    QLabel* holder = Placed(new QLabel(parent), name, TwipRect(6720, top, 135, 105));
    holder->setPixmap(picture);
    holder->hide();
    return holder;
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
    const std::filesystem::path folder(QCoreApplication::applicationDirPath().toStdU16String());
    return QString::fromStdU16String(CataloguePathFor(folder).u16string());
}

MDIFormMain::MDIFormMain(const QString& cataloguePath, QWidget* parent)
    : QWidget(parent), quit_(EndProgram) {
    setObjectName(QStringLiteral("MDIFormMain"));
    setWindowTitle(QStringLiteral("Halvorn ") + ToQString(Version));
    setWindowIcon(ProgramIcon());
    resize(TwipSize(7080, 3900));
    BuildHeader();
    BuildPaneArea();
    StartUp(cataloguePath);
    FitCaptionFont(this);
}

MDIFormMain::~MDIFormMain() = default;

// ---------------------------------------------------------------- building

void MDIFormMain::BuildHeader() {
    Header = Placed(new QWidget(this), "Header", QRect(0, 0, width(), Px(HeaderHeight)));
    Header->installEventFilter(this);
    BuildRadii();
    BuildShape();
    BuildOptions();
    BuildCommands();
    LabelStatus = Placed(new QLabel(Header), "LabelStatus", TwipRect(120, 1920, 6495, 255));
    PictureExpand = MakeHolder("PictureExpand", RowPicture(ExpandRows), 1800, Header);
    PictureMinimize = MakeHolder("PictureMinimize", RowPicture(MinimizeRows), 2040, Header);
}

// One radius: its label and, to the right of it, its box.
struct RadiusField {
    const char* labelName;
    const char* caption;
    int labelTop;
    const char* boxName;
    int boxTop;
    const char* tip;
};

QLineEdit* MDIFormMain::MakeRadius(const RadiusField& field) {
    QLabel* label = MakeLabel(field.labelName, QString::fromUtf8(field.caption), 120,
                              field.labelTop, FrameRadii);
    auto* box = WithTip(
        Placed(new QLineEdit(FrameRadii), field.boxName, TwipRect(1200, field.boxTop, 855, 285)),
        field.tip);
    label->setBuddy(box);
    connect(box, &QLineEdit::textChanged, this, &MDIFormMain::ApplyEnablingRule);
    return box;
}

void MDIFormMain::BuildRadii() {
    FrameRadii = Placed(new QGroupBox(QStringLiteral("Radii"), Header), "FrameRadii",
                        TwipRect(120, 120, 2175, 1215));
    TextInnerRadius = MakeRadius({"LabelInnerRadius", "&Inner Radius:", 405, "TextInnerRadius", 360,
                                  "Enter inner radius of ring or cone"});
    TextOuterRadius = MakeRadius({"LabelOuterRadius", "&Outer Radius:", 765, "TextOuterRadius", 720,
                                  "Enter outer radius of ring or cone"});
}

void MDIFormMain::BuildShape() {
    FrameShape = Placed(new QGroupBox(QStringLiteral("Shape"), Header), "FrameShape",
                        TwipRect(2400, 120, 1935, 1215));
    OptionRing = WithTip(Placed(new QRadioButton(QStringLiteral("&Ring"), FrameShape), "OptionRing",
                                TwipRect(240, 390, 735, 255)),
                         "Find rings");
    OptionCone = WithTip(Placed(new QRadioButton(QStringLiteral("&Cone"), FrameShape), "OptionCone",
                                TwipRect(1080, 390, 735, 255)),
                         "Find cones");
    OptionRing->setChecked(true);
    QLabel* angle = MakeLabel("LabelAngle", QStringLiteral("&Angle:"), 240, 765, FrameShape);
    ComboAngle = MakeChoice("ComboAngle", TwipRect(840, 720, 975, 315), FrameShape);
    angle->setBuddy(ComboAngle);
}

void MDIFormMain::BuildOptions() {
    FrameOptions = Placed(new QGroupBox(QStringLiteral("Options"), Header), "FrameOptions",
                          TwipRect(4440, 120, 2535, 1215));
    QLabel* max = MakeLabel("LabelMax", QStringLiteral("&Maximum Amount:"), 120, 405, FrameOptions);
    ComboMax = WithTip(MakeChoice("ComboMax", TwipRect(1560, 360, 855, 315), FrameOptions),
                       "Select maximum number of rings or cones to find");
    max->setBuddy(ComboMax);
    CheckNewShapes =
        WithTip(Placed(new RightCheckBox(QStringLiteral("Include &New Shapes:"), FrameOptions),
                       "CheckNewShapes", TwipRect(120, 750, 2295, 255)),
                "Include new (non-official) rings or cones");
}

void MDIFormMain::BuildCommands() {
    CommandFind = MakeCommand("CommandFind", "&Find", 120, "Find rings or cones", Header);
    CommandFind->setDefault(true);
    CommandFind->setEnabled(false);
    CommandAbort =
        MakeCommand("CommandAbort", "&Abort", 1320, "Abort finding rings or cones", Header);
    CommandAbort->setEnabled(false);
    CommandAbout = MakeCommand("CommandAbout", "A&bout", 2520, "About Halvorn", Header);
    CommandClose = MakeCommand("CommandClose", "Clo&se", 3720, "Close Halvorn", Header);
    ComboDisplay = MakeChoice("ComboDisplay", TwipRect(4920, 1440, 2055, 315), Header);
    ComboDisplay->addItems({QStringLiteral("Show as Text"), QStringLiteral("Show as LDraw code")});
    connect(CommandFind, &QPushButton::clicked, this, &MDIFormMain::Find);
    connect(CommandAbort, &QPushButton::clicked, this, &MDIFormMain::Abort);
    connect(CommandAbout, &QPushButton::clicked, this, &MDIFormMain::ShowAbout);
    connect(CommandClose, &QPushButton::clicked, this, &MDIFormMain::CloseProgram);
    // A choice of the same entry changes nothing shown, so the change alone
    // rebuilds; listening to the click as well would rebuild twice.
    connect(ComboDisplay, &QComboBox::currentIndexChanged, this, &MDIFormMain::DisplayChanged);
}

// The pane area shows the workspace colour wherever no pane covers it.
void MDIFormMain::BuildPaneArea() {
    PaneArea =
        Placed(new QWidget(this), "PaneArea",
               QRect(0, Px(HeaderHeight), width(), std::max(0, height() - Px(HeaderHeight))));
    PaneArea->setBackgroundRole(QPalette::Dark);
    PaneArea->setAutoFillBackground(true);
    list_ = new FormOutputList(*this, PaneArea);
    text_ = new FormOutputText(*this, PaneArea);
    ldraw_ = new FormOutputLDraw(*this, PaneArea);
}

void MDIFormMain::StartUp(const QString& cataloguePath) {
    HidePanes();
    LoadShapes(ToStdString(cataloguePath), *this);
    ComboMax->clear();
    for (int maximum = 1; maximum <= MaximumChoices; ++maximum) {
        ComboMax->addItem(QString::number(maximum));
    }
    ComboMax->setCurrentIndex(DefaultMaximumIndex);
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

// ---------------------------------------------------------------- public members

bool MDIFormMain::OutputLDraw() const {
    return ComboDisplay->currentIndex() == 1;
}

QPixmap MDIFormMain::MinimizePicture() const {
    return PictureMinimize->pixmap();
}

QPixmap MDIFormMain::ExpandPicture() const {
    return PictureExpand->pixmap();
}

void MDIFormMain::SizeForms() {
    if (list_->isHidden()) {
        return;
    }
    OutputPane* report = nullptr;
    if (!text_->isHidden()) {
        report = text_;
    } else if (!ldraw_->isHidden()) {
        report = ldraw_;
    }
    const int areaWidth = PaneArea->width();
    const int areaHeight = PaneArea->height();
    if (report == nullptr) {
        list_->Place(QRect(0, 0, areaWidth, areaHeight));
        return;
    }
    float h = 0;
    if (list_->Minimized()) {
        h = static_cast<float>(list_->height());
    } else if (report->Minimized()) {
        h = static_cast<float>(areaHeight - report->height());
    } else {
        h = std::min(static_cast<float>(areaHeight) / 2, ListHeightCap);
    }
    h = std::max(h, 0.0F);
    list_->Place(QRect(0, 0, areaWidth, qRound(h)));
    const int listHeight = list_->height();
    report->Place(QRect(0, listHeight, areaWidth, std::max(areaHeight - listHeight, 0)));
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
    text_->Clear();
    ldraw_->Clear();
    UpdateStatus("Please wait....");
    QCoreApplication::processEvents();

    UpdateStatus(FindShapesFast(RequestFromInputs().InnerToOuter(), *this));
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
    return request;
}

void MDIFormMain::ShowResults() {
    list_->show();
    if (OutputLDraw()) {
        ldraw_->show();
    } else {
        text_->show();
    }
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
    const bool positive = LeadingNumber(ToStdString(TextInnerRadius->text())) > 0 &&
                          LeadingNumber(ToStdString(TextOuterRadius->text())) > 0;
    CommandFind->setEnabled(positive);
}

void MDIFormMain::DisplayChanged() {
    if (!list_->isHidden()) {
        list_->UpdateOutput();
    }
}

void MDIFormMain::SetInputsEnabled(bool enabled) {
    FrameRadii->setEnabled(enabled);
    FrameShape->setEnabled(enabled);
    FrameOptions->setEnabled(enabled);
}

void MDIFormMain::HidePanes() {
    list_->hide();
    text_->hide();
    ldraw_->hide();
}

// ---------------------------------------------------------------- window events

void MDIFormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Header->setGeometry(0, 0, width(), Px(HeaderHeight));
    PaneArea->setGeometry(0, Px(HeaderHeight), width(), std::max(0, height() - Px(HeaderHeight)));
    if (!list_->isHidden()) {
        list_->setFocus();
    }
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
    text_->close();
    ldraw_->close();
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
