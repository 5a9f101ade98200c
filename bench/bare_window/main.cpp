// The smallest Qt window, for comparing start-up against Kelvara.
// With KELVARA_BENCH_FIRST_PAINT set it prints the time of its first paint and
// its RSS, then quits.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long rssKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (m_reported || !qEnvironmentVariableIsSet("KELVARA_BENCH_FIRST_PAINT"))
            return;
        m_reported = true;
        const long long paintedAt = monotonicNs();
        QTimer::singleShot(0, this, [paintedAt] {
            std::printf("first-paint-ns %lld rss-kib %ld\n", paintedAt, rssKib());
            std::fflush(stdout);
            QApplication::quit();
        });
    }

private:
    bool m_reported = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
