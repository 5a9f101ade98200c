#pragma once

#include "core/locator/service_locator.h"

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::composition {

// The in-meeting generator of single-use links for the participants panel: a new links
// holder for each one made, the links built on the loaded main address.
std::function<QWidget *(const QString &roomId, QWidget *parent)>
uniqueLinksMaker(core::ServiceLocator &locator);

} // namespace kelvara::composition
