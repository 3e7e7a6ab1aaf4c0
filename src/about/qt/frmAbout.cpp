#include "frmAbout.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "FontScale.h"
#include "HomePageOpener.h"
#include "LineShape.h"
#include "OkMessageBox.h"
#include "QtText.h"
#include "ScreenPlacement.h"
#include "Twips.h"
#include "WindowStyle.h"
#include "frmAboutDefinition.h"

namespace quorvane {

namespace {

QRect Rect(const PixelBox& box) { return QRect(box.left, box.top, box.width, box.height); }

// The font's size in points, however it was given; the design's own where it has none (no
// font at all is installed).
double Points(const QFont& font, double dpi) {
    if (font.pointSizeF() > 0) return font.pointSizeF();
    if (font.pixelSize() > 0) return font.pixelSize() * 72.0 / dpi;
    return FontScale::kDesignPoints;
}

QLabel* MakeLabel(QWidget* parent, const ControlDefinition& d, const PixelBox& place) {
    auto* label = new QLabel(Text(d.caption), parent);
    label->setObjectName(Text(d.name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Left to detect the format, QLabel could take a caption for rich text.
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

// The logic only stores the reference to this half-built window; its first chance to call back is
// Layout, in the body.
frmAbout::frmAbout(const QIcon& icon, UrlHandler openUrl)
    : openUrl_(openUrl ? std::move(openUrl) : UrlHandler(&HomePageOpener::Open)), logic_(*this) {
    using D = frmAboutDefinition;
    setObjectName(Text(D::kName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    WindowStyle::ApplyFixedToolDialog(this);
    setWindowTitle(Text(D::kCaption));
    setWindowIcon(icon);
    // The window stays where it was placed, whatever the font makes of its size.
    const double fontDpi = logicalDpiY();
    const int buttonMargin = style()->pixelMetric(QStyle::PM_ButtonMargin);
    const frmAboutLayout layout =
        logic_.Layout(kTwipsPerInch / kTwipsPerPixel, Points(QApplication::font(this), fontDpi),
                      fontDpi, {2 * buttonMargin, 0});
    setGeometry(QRect(Pixels(D::kClient).topLeft(), Rect(layout.client).size()));
    // Fixing the size takes the one just set, so it follows setGeometry; the on-screen step then
    // works with the final size.
    setFixedSize(size());
    ScreenPlacement::KeepOnScreen(this);

    QLabel** labels[] = {&Label1_, &Label2_, &Label3_, &Label4_, &Label5_};
    // One index serves the definitions, the layout and the pointers, so kLabels may not outgrow
    // the five entries of labels. The widgets are children of the window, which deletes them.
    for (std::size_t i = 0; i < D::kLabels.size(); ++i)
        *labels[i] = MakeLabel(this, D::kLabels[i], layout.labels[i]);
    Label5_->setAccessibleName(Text(D::kLabel5Spoken));

    // Made in focus order.
    cmdOK_ = MakeButton(this, D::kcmdOK, layout.cmdOK);
    Command1_ = MakeButton(this, D::kCommand1, layout.Command1);
    // Enter presses OK unless the other button has the focus, which QDialog's
    // auto-default buttons give; Escape ends up in reject().
    cmdOK_->setDefault(true);
    setTabOrder(cmdOK_, Command1_);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { logic_.cmdOK_Click(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { logic_.Command1_Click(); });

    // The ends are scaled in twips before they become pixels, so the line grows with the layout.
    const TwipLine ends = FontScale::Ends(D::kLine1Ends, layout.scale);
    Line1_ = new LineShape(QLine(TwipsToPixels(ends.x1), TwipsToPixels(ends.y1),
                                 TwipsToPixels(ends.x2), TwipsToPixels(ends.y2)),
                           QColor::fromRgb(D::kLine1Rgb), D::kLine1WidthPixels, this);
    Line1_->setObjectName(Text(D::kLine1));

    cmdOK_->setFocus();
}

frmAbout::~frmAbout() = default;

// QDialog sends Escape and a visible window's close box here. Clicking OK keeps one way out,
// through the logic to Close().
void frmAbout::reject() { cmdOK_->click(); }

void frmAbout::LeftAlone() { logic_.LeftAlone(); }

// The queued call has this as its context, so Qt drops it if the window is destroyed first.
void frmAbout::changeEvent(QEvent* event) {
    // The state is still changing here, and a window manager may not take it back yet.
    if (event->type() == QEvent::WindowStateChange)
        QMetaObject::invokeMethod(
            this, [this] { logic_.Form_Resize(); }, Qt::QueuedConnection);
    QDialog::changeEvent(event);
}

bool frmAbout::Minimized() const { return isMinimized(); }

// show() and raise() leave a minimized window as it is.
void frmAbout::Restore() {
    // Clears just the minimized bit; a maximized state would survive.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void frmAbout::StartSysInfo() { logic_.StartSysInfo(); }

bool frmAbout::GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                           std::string& KeyVal) {
    return logic_.GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

void frmAbout::ShowMessage(const std::string& text, const std::string& title) {
    OkMessageBox::Show(this, QString::fromStdString(text), QString::fromStdString(title));
}

void frmAbout::OpenAddress(const std::string& address) {
    openUrl_(this, QString::fromStdString(address));
}

// close() would come back through reject() and click OK again; done() does not.
void frmAbout::Close() { done(QDialog::Accepted); }

// Uses the same font the layout's points are taken from. The height is the font's line height,
// whatever the caption.
TextExtent frmAbout::Measure(const char* caption) {
    const QFontMetrics metrics(QApplication::font(this));
    return TextExtent{metrics.horizontalAdvance(Text(caption)), metrics.height()};
}

}  // namespace quorvane
