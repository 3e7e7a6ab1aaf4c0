#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace quorvane {

class LineShape;
class SysInfoLauncher;
class SystemSysInfoLauncher;

// The credits window: name, version, author and home page, a button that
// opens the home page, and OK. Top-level, without owner, not modal, kept out
// of the taskbar; it destroys itself when closed.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    // Hands the home page address to the desktop; the owner is this window.
    using UrlHandler = std::function<void(QWidget* owner, const QString& url)>;

    explicit frmAbout(const QIcon& icon, UrlHandler openUrl = nullptr);
    ~frmAbout() override;

    // Finds the system information tool through the registry and starts it,
    // or says that it cannot.
    void StartSysInfo();
    // Reads one registry value as text; true on success.
    bool GetKeyValue(std::int32_t& KeyRoot, std::string& KeyName, std::string& SubKeyRef,
                     std::string& KeyVal);

    static QString homePage();

public slots:
    // Escape and the close box press OK.
    void reject() override;

private:
    void cmdOK_Click();
    void Command1_Click();
    SysInfoLauncher& launcher();

    UrlHandler openUrl_;
    QLabel* Label1_;
    QLabel* Label2_;
    QLabel* Label3_;
    QLabel* Label4_;
    QLabel* Label5_;
    QPushButton* Command1_;
    QPushButton* cmdOK_;
    LineShape* Line1_;

    // Made on first use: nothing of the launcher is needed to show the window.
    std::unique_ptr<SystemSysInfoLauncher> launcher_;
};

}  // namespace quorvane
