#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace kelvara::testing {

// The descendant of that type and object name. A missing one throws, which fails the test at
// the lookup rather than at a null pointer further on.
template <class T> T *childNamed(const QObject *parent, const QString &name)
{
    T *child = parent ? parent->findChild<T *>(name) : nullptr;
    if (!child)
        throw std::runtime_error("no " + std::string(T::staticMetaObject.className()) +
                                 " named \"" + name.toStdString() + "\"");
    return child;
}

} // namespace kelvara::testing
