// Takes a screenshot every 50 ms for a while and tells, frame by frame, whether a painted window
// is on screen: the client's windows are all centred on the screen, so a frame counts as painted
// when the middle of the screen is mostly not black (the virtual display's root is black, and so
// is a window whose contents have not been drawn yet).
// Usage: bench-frame-watch <seconds> <folder for the frames>; exits with 1 when a frame was not
// painted.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

constexpr int IntervalMs = 50;
constexpr double PaintedShare = 0.5;

// Share of pixels that are not black in the middle of the screen (a quarter of its width and
// height), sampled on every second pixel.
double paintedShare(const QImage& frame)
{
    const QRect middle(frame.width() * 3 / 8, frame.height() * 3 / 8, frame.width() / 4,
                       frame.height() / 4);
    int painted = 0;
    int all = 0;
    for (int y = middle.top(); y <= middle.bottom(); y += 2) {
        for (int x = middle.left(); x <= middle.right(); x += 2) {
            ++all;
            if ((frame.pixel(x, y) & 0xffffff) != 0)
                ++painted;
        }
    }
    return all > 0 ? double(painted) / all : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const int seconds = QString::fromLocal8Bit(argv[1]).toInt();
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !QDir().mkpath(folder.path()))
        return 2;

    struct Frame
    {
        qint64 atMs;
        QImage image;
    };
    QList<Frame> frames;
    QElapsedTimer clock;
    clock.start();
    for (qint64 next = 0; next < seconds * 1000; next += IntervalMs) {
        if (const qint64 wait = next - clock.elapsed(); wait > 0)
            QThread::msleep(wait);
        const qint64 at = clock.elapsed();
        // Kept at half size: enough to look at, and a few seconds of them fit in memory.
        frames.append({at, screen->grabWindow(0).toImage().scaled(
                               screen->size() / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)});
    }

    int unpainted = 0;
    qint64 longestGap = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const double share = paintedShare(frames.at(i).image);
        const bool painted = share >= PaintedShare;
        unpainted += painted ? 0 : 1;
        if (i > 0)
            longestGap = qMax(longestGap, frames.at(i).atMs - frames.at(i - 1).atMs);
        std::printf("frame %3lld at %5lld ms: %5.1f %% of the middle painted%s\n", qlonglong(i),
                    frames.at(i).atMs, 100 * share, painted ? "" : "  <- no painted window");
        frames.at(i).image.save(folder.filePath(u"frame-%1.png"_qs.arg(i, 3, 10, QChar(u'0'))));
    }
    std::printf("%lld frames, longest interval %lld ms, %d without a painted window\n",
                qlonglong(frames.size()), longestGap, unpainted);
    return unpainted == 0 ? 0 : 1;
}
