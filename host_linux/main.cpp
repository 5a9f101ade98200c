#include "single_instance.h"

#include <kelvara/app.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QStringList entryArguments;
    for (int i = 1; i < argc; ++i)
        entryArguments.append(QString::fromLocal8Bit(argv[i]));

    kelvara::host::SingleInstance instance;
    switch (instance.handOverOrClaim(entryArguments)) {
    case kelvara::host::SingleInstance::Role::HandedOver:
        return 0;
    case kelvara::host::SingleInstance::Role::Failed:
        return 1;
    case kelvara::host::SingleInstance::Role::Primary:
        break;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    QApplication::setOrganizationName(QStringLiteral("Kelvara"));
    QObject::connect(&instance, &kelvara::host::SingleInstance::commandLineReceived, &application,
                     &kelvara::app::handOver);
    instance.listen();
    return kelvara::app::run(entryArguments);
}
