#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"

#include <any>

class QWidget;

namespace kelvara::composition {

// The page of "meetingsListName": the meeting lists over a new lists holder. An extra that is
// not the lists' arguments opens the history.
QWidget *makeMeetingsListPage(const std::any &arguments, AppSession &session, core::Router &router);

} // namespace kelvara::composition
