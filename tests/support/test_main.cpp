#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char *argv[])
{
    // Widget tests need the application object before any test runs.
    QApplication application(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
