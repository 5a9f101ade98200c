#include <QApplication>
#include <QEvent>
#include <QEventLoop>

#include <gmock/gmock.h>

#ifdef KELVARA_LSAN_SUPPRESSIONS
// Read by the leak checker before main runs.
extern "C" __attribute__((visibility("default"), used)) const char *__lsan_default_options()
{
    return "suppressions=" KELVARA_LSAN_SUPPRESSIONS;
}
#endif

int main(int argc, char *argv[])
{
    // Offscreen unless the test's entry asks for a display (the X11 ones under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widget tests need the application object before any test runs.
    QApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // What the tests left queued runs before the end, as in a running application: a coroutine
    // that its object's end resumes from the event loop finishes instead of being left behind.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failed;
}
