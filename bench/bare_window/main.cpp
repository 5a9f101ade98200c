// The smallest Qt window, for comparing start-up against Kelvara.
// With KELVARA_BENCH_FIRST_PAINT set it prints the time its first frame was painted and flushed and
// keeps running idle until the benchmark stops it.
#include <QApplication>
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

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (m_reported || !qEnvironmentVariableIsSet("KELVARA_BENCH_FIRST_PAINT"))
            return;
        m_reported = true;
        // Stamped on the next turn of the event loop: by then the frame is painted and flushed.
        QTimer::singleShot(0, this, [] {
            std::printf("first-paint-ns %lld\n", monotonicNs());
            std::fflush(stdout);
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
