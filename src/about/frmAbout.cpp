#include "frmAbout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "FontScale.h"
#include "HomePageOpener.h"
#include "LineShape.h"
#include "MessageBox.h"
#include "ScreenPlacement.h"
#include "SysInfoLauncher.h"
#include "SystemSysInfoLauncher.h"
#include "Twips.h"
#include "WindowStyle.h"
#include "frmAboutDefinition.h"
#include "frmAboutLayout.h"

namespace quorvane {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QRect Pixels(TwipRect p) {
    return QRect(TwipsToPixels(p.left), TwipsToPixels(p.top), TwipsToPixels(p.width),
                 TwipsToPixels(p.height));
}

QRect Rect(const PixelBox& box) { return QRect(box.left, box.top, box.width, box.height); }

// How much the platform font is larger than the one the layout was designed for.
double LayoutScale(const QFont& font, const QWidget* window) {
    const double dpi = window->logicalDpiY();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpi;
    return FontScale::For(points, dpi);
}

QLabel* MakeLabel(QWidget* parent, const ControlDefinition& d, const PixelBox& place) {
    auto* label = new QLabel(Text(d.caption), parent);
    label->setObjectName(Text(d.name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Rect(place));
    return label;
}

QPushButton* MakeButton(QWidget* parent, const ControlDefinition& d, const PixelBox& place) {
    auto* button = new QPushButton(Text(d.caption), parent);
    button->setObjectName(Text(d.name));
    button->setGeometry(Rect(place));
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
    // With a larger font the whole layout grows, and a face that draws the same points wider
    // grows the controls whose captions it would not fit; the window stays where it was placed.
    const QFont font = QApplication::font(this);
    const double scale = LayoutScale(font, this);
    const QFontMetrics metrics(font);
    const auto measure = [&metrics](const char* caption) {
        return TextExtent{metrics.horizontalAdvance(Text(caption)), metrics.height()};
    };
    const int buttonMargin = style()->pixelMetric(QStyle::PM_ButtonMargin);
    const frmAboutLayout layout =
        frmAboutLayout::For(kTwipsPerInch / kTwipsPerPixel, scale, measure, {2 * buttonMargin, 0});
    setGeometry(QRect(Pixels(D::kClient).topLeft(), Rect(layout.client).size()));
    setFixedSize(size());
    ScreenPlacement::KeepOnScreen(this);

    QLabel** labels[] = {&Label1_, &Label2_, &Label3_, &Label4_, &Label5_};
    for (std::size_t i = 0; i < D::kLabels.size(); ++i)
        *labels[i] = MakeLabel(this, D::kLabels[i], layout.labels[i]);

    // Made in focus order.
    cmdOK_ = MakeButton(this, D::kcmdOK, layout.cmdOK);
    Command1_ = MakeButton(this, D::kCommand1, layout.Command1);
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
        launcher_ = std::make_unique<SystemSysInfoLauncher>(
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
