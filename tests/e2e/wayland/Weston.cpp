/*
 * Talks to a running compositor from the test process by three routes: screenshots from an
 * external program, commands written to a FIFO, and a reply file that answers the list command.
 * Waiting for a board polls Screenshot and Find; waiting for a size polls Windows, which itself
 * sends its request through Tell. The FIFO and reply paths come from the environment at each call,
 * and nothing is kept between calls.
 */
#include "Weston.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace weston {

QImage Screenshot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // A failed shot is a null image, in which Find matches nothing, so WaitForBoard simply tries
    // again.
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) return QImage();
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    if (shots.isEmpty()) return QImage();
    // QImage's == compares formats too, so a picture given to Find matches a shot only if it is
    // also RGB32.
    return QImage(QDir(dir.path()).filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

std::optional<QPoint> Find(const QImage& screen, const QImage& picture) {
    const QRgb first = picture.pixel(0, 0);
    // With <= the picture may touch the edges: 200 pixels high on a 768 high screen, the last y
    // tried is 568.
    for (int y = 0; y + picture.height() <= screen.height(); ++y)
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            // Comparing one pixel first spares a copy of the whole area at nearly every position.
            if (screen.pixel(x, y) != first) continue;
            if (screen.copy(x, y, picture.width(), picture.height()) == picture)
                return QPoint(x, y);
        }
    return std::nullopt;
}

std::optional<QPoint> WaitForBoard(const QImage& board, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QImage screen;
    do {
        screen = Screenshot();
        if (auto at = Find(screen, board)) return at;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    // For a person to see what was on the screen instead.
    const QString shots = qEnvironmentVariable("QUORVANE_SHOTS");
    if (!shots.isEmpty()) screen.save(QDir(shots).filePath(QStringLiteral("wayland-missing.png")));
    return std::nullopt;
}

void Tell(const QString& command) {
    QFile fifo(qEnvironmentVariable("WESTON_CONTROL_FIFO"));
    if (fifo.open(QIODevice::WriteOnly)) fifo.write((command + '\n').toUtf8());
}

QMap<QString, Window> Windows() {
    QFile reply(qEnvironmentVariable("WESTON_CONTROL_REPLY"));
    // The old reply has to go before the request, because the wait below takes the file's
    // existence as the answer.
    reply.remove();
    Tell(QStringLiteral("list -"));
    QElapsedTimer clock;
    clock.start();
    while (!reply.exists() && clock.elapsed() < 5000) QThread::msleep(20);
    // The file exists as soon as it is opened for writing, before its lines are in it.
    QThread::msleep(50);
    QMap<QString, Window> windows;
    if (!reply.open(QIODevice::ReadOnly)) return windows;
    for (const QByteArray& line : reply.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // Drops the empty piece after the last newline. A full line such as "Form1", "200x250",
        // "10,20", "active" becomes QRect(10, 20, 200, 250) with active true.
        if (fields.size() != 4) continue;
        const QList<QByteArray> size = fields[1].split('x');
        const QList<QByteArray> at = fields[2].split(',');
        if (size.size() != 2 || at.size() != 2) continue;
        windows.insert(QString::fromUtf8(fields[0]),
                       {QRect(at[0].toInt(), at[1].toInt(), size[0].toInt(), size[1].toInt()),
                        fields[3] == "active"});
    }
    return windows;
}

QSize WaitForSize(const QString& title, QSize want) {
    QElapsedTimer clock;
    clock.start();
    QSize size;
    do {
        size = Windows().value(title).geometry.size();
        if (size == want) break;
        QThread::msleep(100);
    } while (clock.elapsed() < 5000);
    return size;
}

}  // namespace weston
