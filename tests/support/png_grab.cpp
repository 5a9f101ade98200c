#include "support/png_grab.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

QString grabToPng(QWidget &widget, const QString &name)
{
    QString folder = qEnvironmentVariable("KELVARA_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(u"kelvara-test-output"_s);
    if (!QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(name + u".png"_s);
    return widget.grab().save(path, "PNG") ? path : QString();
}

} // namespace kelvara::testing
