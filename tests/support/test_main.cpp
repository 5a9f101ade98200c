#include <QApplication>
#include <QEvent>
#include <QEventLoop>

#include <gmock/gmock.h>

int main(int argc, char *argv[])
{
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
