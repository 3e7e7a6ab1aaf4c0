#include "Form1.h"

#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "PictureCell.h"
#include "Twips.h"
#include "WindowStyle.h"
#include "frmAbout.h"

namespace quorvane {

namespace {
// Client area below the menu bar, and where it first appears on the screen.
constexpr int kClientWidthTwips = 2175;
constexpr int kClientHeightTwips = 2235;
constexpr int kClientLeftTwips = 4440;
constexpr int kClientTopTwips = 4425;
// Cells sit on a 720-twip pitch; the design size holds only until the first
// picture is set, after which each is as large as its 50 x 50 picture.
constexpr int kCellPitchTwips = 720;
constexpr int kCellDesignWidthTwips = 735;
constexpr int kCellDesignHeightTwips[] = {735, 735, 855};

// What a screen reader says for cell k: "マス１：ＯＫ".
QString AccessibleName(int k, const CellFace& face) {
    QString shows;
    switch (face.kind) {
        case CellFace::Kind::TitleTile:
            shows = QStringLiteral("タイトル");
            break;
        case CellFace::Kind::Hidden:
            shows = QStringLiteral("？");
            break;
        case CellFace::Kind::Safe:
            shows = QStringLiteral("ＯＫ");
            break;
        case CellFace::Kind::Dead:
            shows = QStringLiteral("ドクロ");
            break;
        case CellFace::Kind::OutTile:
            shows = QStringLiteral("ＯＵＴ！");
            break;
    }
    return QStringLiteral("マス") + QChar(0xFF10 + k) + QStringLiteral("：") + shows;
}
}  // namespace

Form1::Form1(std::unique_ptr<UniformSource> source)
    : Board_(std::move(source)), pictures_(qApp->devicePixelRatio()) {
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(pictures_.windowIcon());
    WindowStyle::ApplyFixedSingle(this);

    menu_ = menuBar()->addMenu(QStringLiteral("メニュー"));
    menu_->setObjectName(QStringLiteral("menu"));
    hajime_ = menu_->addAction(QStringLiteral("はじめから"));
    hajime_->setObjectName(QStringLiteral("hajime"));
    var_ = menu_->addAction(QStringLiteral("バージョン"));
    var_->setObjectName(QStringLiteral("var"));
    connect(hajime_, &QAction::triggered, this, &Form1::hajime_Click);
    connect(var_, &QAction::triggered, this, &Form1::var_Click);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Created in cell order, so a later cell lies on top in the 2-pixel overlaps.
    for (int k = 1; k <= Board::kCells; ++k) {
        auto* cell = new PictureCell(client);
        cell->setObjectName(QStringLiteral("Image%1").arg(k + 2));
        const int row = (k - 1) / 3, col = (k - 1) % 3;
        cell->setGeometry(
            TwipsToPixels(col * kCellPitchTwips), TwipsToPixels(row * kCellPitchTwips),
            TwipsToPixels(kCellDesignWidthTwips), TwipsToPixels(kCellDesignHeightTwips[row]));
        connect(cell, &PictureCell::clicked, this, [this, k] { Image_Click(k); });
        cells_[k - 1] = cell;
    }

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(Board::kGameOverDelayMs);
    Timer1_->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5% early
    connect(Timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);

    Form_Load();

    // The stored position is that of the client area, below the menu bar.
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(
        QRect(QPoint(TwipsToPixels(kClientLeftTwips), TwipsToPixels(kClientTopTwips) - menuHeight),
              sizeHint()));
}

Form1::~Form1() = default;

frmAbout* Form1::about() const { return about_.data(); }

void Form1::Form_Load() {
    Board_.ShowTitle();
    Apply();
}

void Form1::hajime_Click() {
    Board_.StartGame();
    Apply();
}

void Form1::var_Click() {
    if (!about_) about_ = new frmAbout(pictures_.windowIcon());
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void Form1::Image_Click(int k) {
    Board_.RevealCell(k);
    Apply();
}

void Form1::Timer1_Timer() {
    Board_.TimerTick();
    Apply();
}

void Form1::Apply() {
    for (int k = 1; k <= Board::kCells; ++k) {
        PictureCell* cell = cells_[k - 1];
        const CellFace face = Board_.face(k);
        cell->setPicture(pictures_.picture(QString::fromStdString(face.pictureName())));
        // Screen readers hear of every change, so only tell them of real ones.
        const QString name = AccessibleName(k, face);
        if (cell->accessibleName() != name) cell->setAccessibleName(name);
        cell->setEnabled(Board_.cellsEnabled());
    }
    // start() would restart a running timer; only a fresh arming starts the count.
    if (!Board_.timerArmed())
        Timer1_->stop();
    else if (!Timer1_->isActive())
        Timer1_->start();
}

}  // namespace quorvane
