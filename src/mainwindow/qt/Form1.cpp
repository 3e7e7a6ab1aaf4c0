#include "Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include "Announcer.h"
#include "CellGrid.h"
#include "FontCoverage.h"
#include "Form1Definition.h"
#include "PictureCell.h"
#include "PixelRatioWatcher.h"
#include "QtText.h"
#include "ScreenPlacement.h"
#include "Twips.h"
#include "WindowStyle.h"
#include "frmAbout.h"

namespace quorvane {

Form1::Form1(std::unique_ptr<UniformSource> source) : logic_(*this, std::move(source)) {
    using D = Form1Definition;
    pictures_ = &PicturesFor(devicePixelRatio());
    setObjectName(Text(D::kName));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text(D::kCaption));
    setWindowIcon(pictures_->windowIcon());
    WindowStyle::ApplyFixedSingle(this);

    menu_ = menuBar()->addMenu(Text(D::kMenu.caption));
    menu_->setObjectName(Text(D::kMenu.name));
    hajime_ = menu_->addAction(Text(D::kHajime.caption));
    hajime_->setObjectName(Text(D::kHajime.name));
    var_ = menu_->addAction(Text(D::kVar.caption));
    var_->setObjectName(Text(D::kVar.name));
    connect(hajime_, &QAction::triggered, this, [this] { logic_.hajime_Click(); });
    connect(var_, &QAction::triggered, this, [this] { logic_.var_Click(); });
    // The captions carry no mnemonic, and Alt opens no menu in every style: F10 opens it, as
    // on the other desktops.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menu_->menuAction()); });
    FontCoverage::WarnAfterFirstPaint(menuBar(), menu_->title());

    // The board fills the client area and is its one stop for the keyboard.
    client_ = new CellGrid(logic_.cursor(), this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAccessibleName(Text(D::kBoardName));
    client_->setFixedSize(Pixels(D::kClient).size());
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Created in cell order, so a later cell lies on top in the 2-pixel overlaps.
    for (int k = 1; k <= Board::kCells; ++k) {
        auto* cell = new PictureCell(client_);
        cell->setObjectName(Text(D::Cell(k).name));
        cell->setGeometry(Pixels(D::Cell(k).place));
        client_->addCell(cell);
        connect(cell, &PictureCell::clicked, this, [this, k] { logic_.Image_Click(k); });
        cells_[k - 1] = cell;
    }

    announcer_ = new Announcer(this);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(Text(D::kTimer1));
    Timer1_->setInterval(D::kTimer1IntervalMs);
    Timer1_->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5% early
    connect(Timer1_, &QTimer::timeout, this, [this] { logic_.Timer1_Timer(); });

    logic_.Form_Load();

    // The stored position is that of the client area, below the menu bar.
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(QRect(Pixels(D::kClient).topLeft() - QPoint(0, menuHeight), sizeHint()));
    ScreenPlacement::KeepOnScreen(this);
    // Each window follows its own screen, not the highest ratio of any screen.
    ratioWatcher_ = new PixelRatioWatcher(this, [this](qreal ratio) { UsePicturesFor(ratio); });
    UsePicturesFor(devicePixelRatio());
}

// The base class's destructor still sends events; by then the watcher must not call into this
// window, nor the grid into the cursor that the logic owns.
Form1::~Form1() {
    delete ratioWatcher_;
    delete client_;
}

frmAbout* Form1::about() const { return about_.data(); }

void Form1::closeEvent(QCloseEvent* event) {
    logic_.Form_Unload();
    QMainWindow::closeEvent(event);
}

bool Form1::AboutOpen() const { return !about_.isNull(); }

bool Form1::AboutMinimized() const { return about_->isMinimized(); }

void Form1::OpenAbout() {
    about_ = new frmAbout(windowIcon());
    // A closed window waits for its deferred delete; the next Open must not show it again.
    connect(about_, &QDialog::finished, this, [this] { about_.clear(); });
    BringAboutForward();
}

// The window has no taskbar entry to come back from; show() and raise() leave a minimized one
// as it is.
void Form1::RestoreAbout() { about_->setWindowState(about_->windowState() & ~Qt::WindowMinimized); }

void Form1::LeaveAboutAlone() { about_->LeftAlone(); }

void Form1::BringAboutForward() {
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void Form1::UsePicturesFor(qreal devicePixelRatio) {
    const PictureSet& set = PicturesFor(devicePixelRatio);
    if (&set == pictures_) return;
    pictures_ = &set;
    logic_.Apply();
}

const PictureSet& Form1::PicturesFor(qreal devicePixelRatio) {
    for (const std::unique_ptr<PictureSet>& set : pictureSets_)
        if (set->devicePixelRatio() == devicePixelRatio) return *set;
    return *pictureSets_.emplace_back(std::make_unique<PictureSet>(devicePixelRatio));
}

void Form1::SetCellPicture(int k, Picture picture) {
    cells_[k - 1]->setPicture(pictures_->picture(picture));
}

void Form1::SetCellEnabled(int k, bool enabled) { cells_[k - 1]->setEnabled(enabled); }

void Form1::SetCellName(int k, const std::string& name) {
    cells_[k - 1]->setAccessibleName(QString::fromStdString(name));
}

void Form1::SetBoardStatus(const std::string& status) {
    client_->setStatus(QString::fromStdString(status));
}

void Form1::Announce(const std::string& text) {
    announcer_->announce(QString::fromStdString(text));
}

void Form1::SetTimer1Enabled(bool enabled) {
    if (enabled)
        Timer1_->start();
    else
        Timer1_->stop();
}

}  // namespace quorvane
