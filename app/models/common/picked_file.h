#pragma once

#include <QString>
#include <QtGlobal>

namespace kelvara::models {

// A local file the user picked or the client downloaded. Held through a shared pointer, it
// compares by identity: the same path picked twice is two picks.
struct PickedFile {
    QString path;
    qint64 size = 0;
};

inline QString kelvaraText(const PickedFile &file)
{
    return u"PickedFile(" + file.path + u", " + QString::number(file.size) + u')';
}

} // namespace kelvara::models
