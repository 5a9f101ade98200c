#include "platform/clipboard/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kelvara::platform {

void SystemClipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString SystemClipboard::text() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace kelvara::platform
