#include "frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "FontScale.h"
#include "HomePageOpener.h"
#include "LineShape.h"
#include "MessageBox.h"
#include "ScreenPlacement.h"
#include "SysInfoLauncher.h"
#include "SystemLauncher.h"
#include "Twips.h"
#include "WindowStyle.h"
#include "frmAboutDefinition.h"

namespace quorvane {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QRect Pixels(TwipRect p) {
    return QRect(TwipsToPixels(p.left), TwipsToPixels(p.top), TwipsToPixels(p.width),
                 TwipsToPixels(p.height));
}

// How much the platform font is larger than the one the layout was designed for.
double LayoutScale(const QFont& font, const QWidget* window) {
    const double dpi = window->logicalDpiY();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpi;
    return FontScale::For(points, dpi);
}

QLabel* MakeLabel(QWidget* parent, const ControlDefinition& d, double scale) {
    auto* label = new QLabel(Text(d.caption), parent);
    label->setObjectName(Text(d.name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Pixels(FontScale::Place(d.place, scale)));
    return label;
}

QPushButton* MakeButton(QWidget* parent, const ControlDefinition& d, double scale) {
    auto* button = new QPushButton(Text(d.caption), parent);
    button->setObjectName(Text(d.name));
    button->setGeometry(Pixels(FontScale::Place(d.place, scale)));
    return button;
}

}  // namespace

QString frmAbout::homePage() { return Text(frmAboutDefinition::kHomePage); }

frmAbout::frmAbout(const QIcon& icon, UrlHandler openUrl)
    : openUrl_(openUrl ? std::move(openUrl) : UrlHandler(&HomePageOpener::Open)) {
    using D = frmAboutDefinition;
    setObjectName(Text(D::kName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    WindowStyle::ApplyFixedToolDialog(this);
    setWindowTitle(Text(D::kCaption));
    setWindowIcon(icon);
    // With a larger font the whole layout grows, so that every caption fits; the window
    // stays where it was placed.
    const double scale = LayoutScale(QApplication::font(this), this);
    const QRect client = Pixels(D::kClient);
    setGeometry(QRect(client.topLeft(), Pixels(FontScale::Place(D::kClient, scale)).size()));
    setFixedSize(size());
    ScreenPlacement::KeepOnScreen(this);

    QLabel** labels[] = {&Label1_, &Label2_, &Label3_, &Label4_, &Label5_};
    for (std::size_t i = 0; i < D::kLabels.size(); ++i)
        *labels[i] = MakeLabel(this, D::kLabels[i], scale);

    // Made in focus order.
    cmdOK_ = MakeButton(this, D::kcmdOK, scale);
    Command1_ = MakeButton(this, D::kCommand1, scale);
    // Enter presses OK unless the other button has the focus, which QDialog's
    // auto-default buttons give; Escape ends up in reject().
    cmdOK_->setDefault(true);
    setTabOrder(cmdOK_, Command1_);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(Command1_, &QPushButton::clicked, this, &frmAbout::Command1_Click);

    const TwipLine ends = FontScale::Ends(D::kLine1Ends, scale);
    Line1_ = new LineShape(QLine(TwipsToPixels(ends.x1), TwipsToPixels(ends.y1),
                                 TwipsToPixels(ends.x2), TwipsToPixels(ends.y2)),
                           QColor::fromRgb(D::kLine1Rgb), D::kLine1WidthPixels, this);
    Line1_->setObjectName(Text(D::kLine1));

    cmdOK_->setFocus();
}

frmAbout::~frmAbout() = default;

void frmAbout::reject() { cmdOK_->click(); }

void frmAbout::cmdOK_Click() { done(QDialog::Accepted); }

void frmAbout::Command1_Click() { openUrl_(this, homePage()); }

SysInfoLauncher& frmAbout::launcher() {
    if (!launcher_) {
        launcher_ = std::make_unique<SystemLauncher>(
            [this](const std::string& text, const std::string& title) {
                MessageBox::Show(this, QString::fromStdString(text), QString::fromStdString(title));
            });
    }
    return launcher_->launcher();
}

void frmAbout::StartSysInfo() { launcher().StartSysInfo(); }

bool frmAbout::GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                           std::string& KeyVal) {
    return launcher().GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

}  // namespace quorvane
