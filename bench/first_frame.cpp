// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TAMRELO_CALLGRIND_FIRST_FRAME() CALLGRIND_DUMP_STATS_AT("first frame")
#else
#define TAMRELO_CALLGRIND_FIRST_FRAME() ((void)0)
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace tamrelo::bench {

namespace {

void report()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;

    int fd = STDOUT_FILENO;
    if (const char *named = std::getenv("TAMRELO_FIRST_FRAME_FD"); named != nullptr && *named)
        fd = std::atoi(named);
    const std::string line = "first-frame " + std::to_string(ns) + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
}

// What the window system shows of the window, saved as PNG where
// TAMRELO_FIRST_FRAME_GRAB names a file: the first frame as the pupil sees it.
void grab(QWidget &window)
{
    const char *path = std::getenv("TAMRELO_FIRST_FRAME_GRAB");
    if (path == nullptr || *path == 0)
        return;
    QScreen *screen = window.screen();
    const QImage image = screen->grabWindow(window.winId()).toImage();
    if (!image.save(QString::fromLocal8Bit(path), "png"))
        std::fprintf(stderr, "first-frame: cannot write %s\n", path);
}

// Where TAMRELO_FIRST_FRAME_SMAPS names a file, the process's memory map at the
// first frame (/proc/self/smaps) is copied there: where the peak memory lies.
void saveMemoryMap()
{
    const char *path = std::getenv("TAMRELO_FIRST_FRAME_SMAPS");
    if (path == nullptr || *path == 0)
        return;
    QFile in(QStringLiteral("/proc/self/smaps"));
    QFile out(QString::fromLocal8Bit(path));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(in.readAll()) < 0)
        std::fprintf(stderr, "first-frame: cannot write %s\n", path);
}

class FirstFrameFilter final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            // Queued behind the running paint pass and its flush.
            auto *window = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, this, [window] {
                // Under callgrind, the counts up to here go into a dump of their own.
                TAMRELO_CALLGRIND_FIRST_FRAME();
                report();
                saveMemoryMap();
                grab(*window);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void installFirstFrameProbe()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameFilter(app));
}

} // namespace tamrelo::bench

// Every start-up program links this file as an object, so the probe is in place
// before its main() makes any window.
static void installProbeAtStart()
{
    tamrelo::bench::installFirstFrameProbe();
}
Q_COREAPP_STARTUP_FUNCTION(installProbeAtStart)
