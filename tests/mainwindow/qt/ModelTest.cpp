/*
 * Plays long random games on a real Form1 and on BoardModel at the same time and compares the two
 * after every step. Both get the same table of draws, so they must agree on the fatal cell of each
 * game. One generator, seeded per test row, makes the table and then picks the actions, which
 * FormDriver carries out on the window. Differences collects every mismatch as text, and a failure
 * reports it with the seed, the step and the latest actions.
 */
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "FixedSource.h"
#include "Form1.h"
#include "FormDriver.h"

using quorvane::FixedSource;
using quorvane::Form1;
using quorvane::FormDriver;
using quorvane::PictureSet;

namespace {

// The game written from its rules alone, sharing no code with Board. It reads
// the same table of draws as the FixedSource the window is given.
class BoardModel {
public:
    static constexpr int kCells = 9;

    // Starts on the title tiles, Image13 to Image21, with the cells disabled, so clicks before the
    // first newGame() do nothing.
    explicit BoardModel(std::vector<float> draws) : draws_(std::move(draws)) {
        for (int k = 1; k <= kCells; ++k) face_[k - 1] = Picture(12 + k);
    }

    void newGame() {
        face_.fill(Picture(1));
        enabled_ = true;
        armed_ = false;
        // The table starts over when it runs out, so it must not be empty. A draw of 0.5 gives
        // 4.5, floor 4, cell 5; the largest float below 1 still gives cell 9.
        const float r = draws_.at(nextDraw_++ % draws_.size());
        // A float times 9 is exact in double, so this is floor(r * 9) itself.
        fatal_ = static_cast<int>(std::floor(static_cast<double>(r) * 9.0)) + 1;
        ++games_;
    }

    void click(int k) {
        if (!enabled_) return;
        if (k != fatal_) {
            face_[k - 1] = Picture(2);
            return;
        }
        face_[k - 1] = Picture(12);
        enabled_ = false;
        armed_ = true;
    }

    // armed_ stays set, so later ticks write the same tiles, Image22 to Image30, again. Only
    // newGame() clears it.
    void tick() {
        if (!armed_) return;
        for (int n = 1; n <= kCells; ++n) face_[n - 1] = Picture(21 + n);
    }

    void setAboutOpen(bool open) { aboutOpen_ = open; }

    const QString& face(int k) const { return face_[k - 1]; }
    bool enabled() const { return enabled_; }
    bool armed() const { return armed_; }
    int fatal() const { return fatal_; }  // 0 before the first game
    int games() const { return games_; }
    bool aboutOpen() const { return aboutOpen_; }

private:
    static QString Picture(int n) { return QStringLiteral("Image%1").arg(n); }

    std::vector<float> draws_;
    std::size_t nextDraw_ = 0;
    std::array<QString, kCells> face_;
    bool enabled_ = false;
    bool armed_ = false;
    int fatal_ = 0;
    int games_ = 0;
    bool aboutOpen_ = false;
};

// Draws from the seed, with the edges of [0, 1) and the cell boundaries mixed in.
std::vector<float> MakeDraws(std::mt19937& rng) {
    // Puts in 26 edge draws: both ends of the range and three floats around each of the eight
    // boundaries. The float nearest 1/9 lies just above it and belongs to cell 2, while its lower
    // neighbour belongs to cell 1; multiplying with less precision could move them.
    std::vector<float> draws{0.0f, std::nextafter(1.0f, 0.0f)};
    for (int k = 1; k < 9; ++k) {
        const float boundary = static_cast<float>(k) / 9.0f;
        draws.insert(draws.end(),
                     {std::nextafter(boundary, 0.0f), boundary, std::nextafter(boundary, 1.0f)});
    }
    // With floats the distribution can round up to 1.0, which would lead to cell 10, so each value
    // is capped just below 1.
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    while (draws.size() < 512) draws.push_back(std::min(uniform(rng), std::nextafter(1.0f, 0.0f)));
    std::shuffle(draws.begin(), draws.end(), rng);
    return draws;
}

// The set's name for a pixmap, for messages.
QString NameOf(const PictureSet& pictures, const QPixmap& shown) {
    for (quorvane::Picture picture : quorvane::kAllPictures)
        if (pictures.picture(picture).cacheKey() == shown.cacheKey())
            return QString::fromStdString(quorvane::PictureName(picture));
    return QStringLiteral("(not a picture of the set)");
}

// The model names pictures as text, independently of the program's enum.
QPixmap PictureNamed(const PictureSet& pictures, const QString& name) {
    for (quorvane::Picture picture : quorvane::kAllPictures)
        if (QString::fromStdString(quorvane::PictureName(picture)) == name)
            return pictures.picture(picture);
    // A null pixmap marks an unknown name; Differences counts it as a mismatch even if the cell's
    // own picture is null too.
    return QPixmap();
}

// What differs between the window and the model; empty when they agree.
QString Differences(const FormDriver& window, const BoardModel& model, int reseeds) {
    QStringList out;
    const PictureSet& pictures = window.form()->pictures();
    for (int k = 1; k <= BoardModel::kCells; ++k) {
        const QPixmap expected = PictureNamed(pictures, model.face(k));
        const QPixmap& shown = window.cell(k)->picture();
        if (expected.isNull() || shown.cacheKey() != expected.cacheKey())
            out << QStringLiteral("cell %1 shows %2, expected %3")
                       .arg(k)
                       .arg(NameOf(pictures, shown), model.face(k));
        if (window.cell(k)->isEnabled() != model.enabled())
            out << QStringLiteral("cell %1 enabled %2, expected %3")
                       .arg(k)
                       .arg(window.cell(k)->isEnabled())
                       .arg(model.enabled());
    }
    const QTimer* timer = window.timer();
    if (timer->isActive() != model.armed())
        out << QStringLiteral("timer active %1, expected %2")
                   .arg(timer->isActive())
                   .arg(model.armed());
    if (timer->interval() != 2000 || timer->isSingleShot())
        out << QStringLiteral("timer interval %1 single shot %2")
                   .arg(timer->interval())
                   .arg(timer->isSingleShot());
    // Compared only once a game has begun, because the model's 0 stands for no game yet.
    if (model.games() > 0 && window.form()->board().deadCell() != model.fatal())
        out << QStringLiteral("fatal cell %1, expected %2")
                   .arg(window.form()->board().deadCell())
                   .arg(model.fatal());
    // The window must reseed its source exactly once per game, neither at start-up nor on clicks.
    if (reseeds != model.games())
        out << QStringLiteral("%1 reseeds in %2 games").arg(reseeds).arg(model.games());

    // Counts the existing About windows, not just the one the form knows, so a second window or a
    // closed one that was never destroyed is found.
    const int abouts = FormDriver::AboutWindows();
    const bool shown = window.form()->about() && window.form()->about()->isVisible();
    if (shown != model.aboutOpen() || abouts != (model.aboutOpen() ? 1 : 0))
        out << QStringLiteral("About window %1 with %2 in existence, expected %3")
                   .arg(shown ? "shown" : "not shown")
                   .arg(abouts)
                   .arg(model.aboutOpen() ? "one shown" : "none");
    return out.join(QStringLiteral("; "));
}

}  // namespace

class ModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        FormDriver::MuteRaiseWarnings(true);
    }
    void cleanupTestCase() { FormDriver::MuteRaiseWarnings(false); }
    // Runs after each row, also after a failed one, and is what destroys the form. A window left
    // over would be counted by AboutWindows() in the next row.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        FormDriver::DeleteClosed();
    }

    void randomPlayAgreesWithModel_data();
    void randomPlayAgreesWithModel();
};

void ModelTest::randomPlayAgreesWithModel_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    for (quint32 seed : {1u, 2u, 3u, 1234u, 20240611u, 0xC0FFEEu})
        QTest::addRow("seed %u", seed) << seed << 20000;
}

void ModelTest::randomPlayAgreesWithModel() {
    QFETCH(quint32, seed);
    QFETCH(int, steps);

    // Draws and actions share this generator, so a change to MakeDraws also changes the play that
    // follows. The standard leaves the distributions' algorithms open, so a seed repeats a run
    // only with the same library.
    std::mt19937 rng(seed);
    const std::vector<float> draws = MakeDraws(rng);
    BoardModel model(draws);
    int reseeds = 0;
    QPointer<Form1> form = new Form1(std::make_unique<FixedSource>(draws, &reseeds));
    form->show();
    FormDriver window(form);
    QVERIFY(window.complete());

    std::deque<QString> recent;  // the last actions, to replay a failure
    auto fail = [&](int step, const QString& why) {
        QStringList lines;
        for (const QString& a : recent) lines << a;
        return QStringLiteral("seed %1, step %2: %3\n  last actions: %4")
            .arg(seed)
            .arg(step)
            .arg(why, lines.join(QStringLiteral(", ")));
    };

    // Step 0 compares the untouched window, so a wrong start state isn't blamed on the first
    // action.
    QString why = Differences(window, model, reseeds);
    QVERIFY2(why.isEmpty(), qPrintable(fail(0, why)));

    // Weights of: new game, click, tick, open About, close About.
    std::discrete_distribution<int> pick({8, 66, 14, 6, 6});
    std::uniform_int_distribution<int> anyCell(1, 9), anyClose(0, 2);
    QElapsedTimer clock;
    clock.start();
    for (int step = 1; step <= steps; ++step) {
        QString action;
        switch (pick(rng)) {
            case 0:
                window.newGame();
                model.newGame();
                action = QStringLiteral("new game (fatal %1)").arg(model.fatal());
                break;
            case 1: {
                const int k = anyCell(rng);
                window.click(k);
                model.click(k);
                action = QStringLiteral("click %1").arg(k);
                break;
            }
            case 2:
                // The real timer ticks only while it runs; so do these.
                action =
                    window.tick() ? QStringLiteral("tick") : QStringLiteral("no tick (stopped)");
                // Called even when the window did not tick; the model then ignores it because it
                // isn't armed. If the two disagree about the timer, Differences reports it.
                model.tick();
                break;
            case 3:
                // May come while About is already open, and the model still expects exactly one
                // window. Likewise, closing with none open changes nothing on either side.
                window.openAbout();
                model.setAboutOpen(true);
                action = QStringLiteral("open About");
                break;
            case 4: {
                // The range 0 to 2 of anyClose and the order of names[] both follow the order of
                // CloseBy and must change with it.
                const auto how = static_cast<FormDriver::CloseBy>(anyClose(rng));
                static const char* const names[] = {"OK", "Escape", "close()"};
                window.closeAbout(how);
                model.setAboutOpen(false);
                action = QStringLiteral("close About by %1").arg(names[static_cast<int>(how)]);
                break;
            }
        }
        recent.push_back(action);
        if (recent.size() > 12) recent.pop_front();

        why = Differences(window, model, reseeds);
        // QFAIL returns from the function it stands in, so it has to be here and not inside the
        // lambda.
        if (!why.isEmpty()) QFAIL(qPrintable(fail(step, why)));
    }
    qInfo("seed %u: %d steps, %d games, in %lld ms", seed, steps, model.games(),
          static_cast<long long>(clock.elapsed()));
    // With a weight of 8 in 100, about 1600 of 20000 steps start a game, which goes through the
    // 512 draws some three times. Fewer than about 1000 would mean the run tested too little.
    QVERIFY(model.games() > steps / 20);
}

QTEST_MAIN(ModelTest)
#include "ModelTest.moc"
