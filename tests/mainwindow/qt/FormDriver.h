#pragma once

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <array>

#include "Form1.h"
#include "PictureCell.h"
#include "frmAbout.h"

namespace quorvane {

// Works a Form1 the way its player does: the menu items, mouse clicks on the
// cells, ticks of its timer and the ways of closing the About window. It never
// presses the About window's home page button, which would start a browser.
class FormDriver {
public:
    enum class CloseBy { OkButton, Escape, CloseCall };

    explicit FormDriver(Form1* form)
        : form_(form),
          hajime_(form->findChild<QAction*>(QStringLiteral("hajime"))),
          var_(form->findChild<QAction*>(QStringLiteral("var"))),
          timer_(form->findChild<QTimer*>(QStringLiteral("Timer1"))) {
        for (int k = 1; k <= Board::kCells; ++k)
            cells_[k - 1] = form->findChild<PictureCell*>(QStringLiteral("Image%1").arg(k + 2));
    }

    // Whether every child the driver works was found.
    bool complete() const {
        for (PictureCell* c : cells_)
            if (!c) return false;
        return hajime_ && var_ && timer_;
    }

    Form1* form() const { return form_; }
    PictureCell* cell(int k) const { return cells_[k - 1]; }
    QTimer* timer() const { return timer_; }

    void newGame() { hajime_->trigger(); }
    void openAbout() { var_->trigger(); }
    void click(int k) { QTest::mouseClick(cell(k), Qt::LeftButton); }

    // One tick as the running timer delivers it, without waiting for it;
    // false, and nothing happens, while the timer is stopped.
    bool tick() {
        if (!timer_->isActive()) return false;
        QTimerEvent event(timer_->timerId());
        QCoreApplication::sendEvent(timer_, &event);
        return true;
    }

    // Closes the open About window and lets it be destroyed.
    void closeAbout(CloseBy how) {
        frmAbout* about = form_->about();
        if (!about) return;
        switch (how) {
            case CloseBy::OkButton:
                QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")),
                                  Qt::LeftButton);
                break;
            case CloseBy::Escape: {
                // Sent where the keyboard is, as a key press is.
                QWidget* target = about->focusWidget() ? about->focusWidget() : about;
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            }
            case CloseBy::CloseCall:
                about->close();
                break;
        }
        DeleteClosed();
    }

    // Windows closed with WA_DeleteOnClose go away here.
    static void DeleteClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The offscreen platform warns on each raise() of a window, which would
    // drown the log of thousands of About windows: this drops that message
    // between initTestCase and cleanupTestCase.
    static void MuteRaiseWarnings(bool mute) {
        static QtMessageHandler previous = nullptr;
        if (mute) {
            previous = qInstallMessageHandler(
                [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                    if (message != QLatin1String("This plugin does not support raise()"))
                        previous(type, context, message);
                });
        } else {
            qInstallMessageHandler(previous);
        }
    }

    // About windows that exist, shown or not.
    static int AboutWindows() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAbout*>(w)) ++n;
        return n;
    }

private:
    Form1* form_;
    QAction* hajime_;
    QAction* var_;
    QTimer* timer_;
    std::array<PictureCell*, Board::kCells> cells_{};
};

}  // namespace quorvane
