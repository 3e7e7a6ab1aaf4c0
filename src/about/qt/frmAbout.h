#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frmAboutControls.h"
#include "frmAboutLogic.h"

class QLabel;
class QPushButton;

namespace quorvane {

class LineShape;

// The credits window: name, version, author and home page, a button that
// opens the home page, and OK. Top-level, without owner, not modal, kept out
// of the taskbar; it destroys itself when closed. What it does is frmAboutLogic's.
class frmAbout : public QDialog, private frmAboutControls {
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

    // The main window closed: this is the program's last window, and is not let be lost
    // minimized.
    void LeftAlone();

public slots:
    // Escape and the close box press OK.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowMessage(const std::string& text, const std::string& title) override;
    void OpenAddress(const std::string& address) override;
    void Close() override;
    TextExtent Measure(const char* caption) override;
    bool Minimized() const override;
    void Restore() override;

    UrlHandler openUrl_;
    QLabel* Label1_;
    QLabel* Label2_;
    QLabel* Label3_;
    QLabel* Label4_;
    QLabel* Label5_;
    QPushButton* Command1_;
    QPushButton* cmdOK_;
    LineShape* Line1_;
    frmAboutLogic logic_;
};

}  // namespace quorvane
