#pragma once

#include "features/chat/domain/chat_panel_rules.h"

#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace kelvara::ui {
class DialogVeil;
class PopupSurface;
} // namespace kelvara::ui

namespace kelvara::chat {

// Where the actions menu opens: below the button when the panel body has room for it under
// the button, else above it; its right edge 12 past the button's. All rectangles global.
[[nodiscard]] QRect messageMenuFrame(QRect button, QRect body, int actionCount, int width);

// Opens the actions menu of a message beside its "more" button; `chosen` gets the action
// picked (nothing when the menu is dismissed). Rows are named "menu_<action>".
QPointer<ui::PopupSurface> openMessageMenu(QWidget *body, QRect globalButton,
                                           const QList<MessageMenuAction> &actions,
                                           std::function<void(MessageMenuAction)> chosen);

[[nodiscard]] QString menuActionName(MessageMenuAction action);

// Asks before deleting one or several messages: `confirmed` runs only for "Delete".
ui::DialogVeil *confirmMessageDeletion(QWidget *host, int count, std::function<void()> confirmed);

} // namespace kelvara::chat
