#include "frmAbout.h"

#include <QLabel>
#include <QPushButton>

#include "HomePage.h"
#include "HomePageOpener.h"
#include "LineShape.h"
#include "MessageBox.h"
#include "PlatformRegistry.h"
#include "SysInfoLauncher.h"
#include "SystemFileTest.h"
#include "SystemProgramStarter.h"
#include "Twips.h"
#include "WindowStyle.h"

namespace quorvane {

namespace {

struct Place {
    int left, top, width, height;
};

QRect Pixels(Place p) {
    return QRect(TwipsToPixels(p.left), TwipsToPixels(p.top), TwipsToPixels(p.width),
                 TwipsToPixels(p.height));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, Place place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Pixels(place));
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, Place place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(Pixels(place));
    return button;
}

}  // namespace

QString frmAbout::homePage() { return QStringLiteral(QUORVANE_HOMEPAGE); }

frmAbout::frmAbout(const QIcon& icon, UrlHandler openUrl)
    : openUrl_(openUrl ? std::move(openUrl) : UrlHandler(&HomePageOpener::Open)) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    WindowStyle::ApplyFixedToolDialog(this);
    setWindowTitle(QStringLiteral("バージョン"));
    setWindowIcon(icon);
    setGeometry(
        QRect(TwipsToPixels(6840), TwipsToPixels(4140), TwipsToPixels(5400), TwipsToPixels(3030)));
    setFixedSize(size());

    Label1_ = MakeLabel(this, "Label1", QStringLiteral("ソフト　　　　：　Quorvane"),
                        {960, 360, 3855, 255});
    Label2_ =
        MakeLabel(this, "Label2", QStringLiteral("バージョン　：　1.00"), {960, 720, 3855, 255});
    Label3_ = MakeLabel(this, "Label3", QStringLiteral("製作 　　　　：　ぽむる"),
                        {960, 1080, 3855, 255});
    Label4_ = MakeLabel(this, "Label4", QStringLiteral("ホームページ　：　Ｋｅｓｐｉｒｏ"),
                        {960, 1440, 3855, 255});
    Label5_ = MakeLabel(this, "Label5", homePage(), {960, 1680, 4335, 255});

    cmdOK_ = MakeButton(this, "cmdOK", QStringLiteral("OK"), {3720, 2640, 1380, 345});
    Command1_ = MakeButton(this, "Command1", QStringLiteral("ＨＰへ行く"), {3720, 2040, 1335, 375});
    // Enter presses OK unless the other button has the focus, which QDialog's
    // auto-default buttons give; Escape ends up in reject().
    cmdOK_->setDefault(true);
    setTabOrder(cmdOK_, Command1_);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(Command1_, &QPushButton::clicked, this, &frmAbout::Command1_Click);

    Line1_ = new LineShape(
        QLine(TwipsToPixels(120), TwipsToPixels(2520), TwipsToPixels(5669), TwipsToPixels(2520)),
        Qt::white, 2, this);
    Line1_->setObjectName(QStringLiteral("Line1"));

    cmdOK_->setFocus();
}

frmAbout::~frmAbout() = default;

void frmAbout::reject() { cmdOK_->click(); }

void frmAbout::cmdOK_Click() { done(QDialog::Accepted); }

void frmAbout::Command1_Click() { openUrl_(this, homePage()); }

SysInfoLauncher& frmAbout::launcher() {
    if (!launcher_) {
        registry_ = MakePlatformRegistry();
        starter_ = std::make_unique<SystemProgramStarter>();
        files_ = std::make_unique<SystemFileTest>();
        launcher_ = std::make_unique<SysInfoLauncher>(
            *registry_, *starter_, *files_,
            [this](const std::string& text, const std::string& title) {
                MessageBox::Show(this, QString::fromStdString(text), QString::fromStdString(title));
            });
    }
    return *launcher_;
}

void frmAbout::StartSysInfo() { launcher().StartSysInfo(); }

bool frmAbout::GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                           std::string& KeyVal) {
    return launcher().GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

}  // namespace quorvane
