#pragma once

#include "core/holders/notification_bloc.h"
#include "ui_kit/notices/notice_items.h"

class QWidget;

namespace kelvara::core {
class RootView;
}

namespace kelvara::ui {

// Feeds the holder's alerts and banners to the alert pile and the banner layer over the root
// view's pages; a card's close control removes its entry from the holder. Each layer is
// updated only when its own list changes.
void installRootNoticeLayers(core::RootView &root, core::NotificationBloc &notices);

// The card kind that draws a holder's notice of `kind`.
[[nodiscard]] NotificationKind kitKind(core::NotificationKind kind);

// The alert pile alone, fed by the holder; it sizes itself to its cards and its owner places it.
[[nodiscard]] QWidget *makeAlertColumn(core::NotificationBloc &notices, QWidget *parent = nullptr);

} // namespace kelvara::ui
