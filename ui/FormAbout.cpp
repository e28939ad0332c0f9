#include "ui/FormAbout.h"

#include "core/BuildInfo.h"
#include "picture/QtText.h"
#include "ui/CaptionFont.h"
#include "ui/Controls.h"
#include "ui/Pictures.h"
#include "ui/Twips.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace halvorn::ui {

namespace {

constexpr double TitlePointSize = 18;

QLabel* MakePicture(const char* name, const QString& resource, const QRect& place,
                    QWidget* parent) {
    QLabel* picture = Placed(new QLabel(parent), name, place);
    picture->setPixmap(QPixmap(resource));
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

QFont TitleFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(TitlePointSize);
    return font;
}

} // namespace

FormAbout::FormAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("About Halvorn"));
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipSize(3990, 2415));

    MakePicture("ImageIcon", QStringLiteral(":/halvorn/Icon.png"), TwipRect(240, 120, 480, 480),
                this);
    QLabel* title = MakeLabel("LabelTitle", QStringLiteral("Halvorn"), 1200, 120, this);
    title->setFont(TitleFont());
    SizeToText(title);
    QLabel* version = Placed(new QLabel(QStringLiteral("Version ") + ToQString(Version), this),
                             "LabelVersion", TwipRect(1200, 600, 2655, 255));
    version->setAlignment(Qt::AlignCenter);
    QLabel* info = Placed(new QLabel(QStringLiteral("Finds sets of LDraw ring or cone primitives "
                                                    "that fit together, for people who make "
                                                    "LDraw parts."),
                                     this),
                          "LabelInfo", TwipRect(1200, 900, 2685, 465));
    info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    info->setWordWrap(true);
    MakePicture("ImageLogo", QStringLiteral(":/halvorn/Logo.png"), TwipRect(0, 780, 1155, 1065),
                this);

    auto* ok = Placed(new QPushButton(QStringLiteral("&OK"), this), "CommandOK",
                      TwipRect(120, 1920, 3735, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    FitCaptionFont(this);
    // Sized to its text: the width stays, the height follows the wrapped lines.
    info->setFixedHeight(info->heightForWidth(info->width()));
}

// Centred over the window it belongs to, and on its screen. Qt's own
// placement allows for a frame it guesses where the window system draws
// none, and halves the two sizes apart.
void FormAbout::showEvent(QShowEvent* event) {
    if (const QWidget* owner = parentWidget()) {
        QRect place(QPoint(), size());
        place.moveCenter(owner->window()->geometry().center());
        const QRect screen = owner->screen()->availableGeometry();
        // A box larger than the screen keeps its top left corner on it.
        place.moveLeft(
            std::max(screen.left(), std::min(place.left(), screen.right() - place.width() + 1)));
        place.moveTop(
            std::max(screen.top(), std::min(place.top(), screen.bottom() - place.height() + 1)));
        setGeometry(place);
    }
    QDialog::showEvent(event);
}

} // namespace halvorn::ui
