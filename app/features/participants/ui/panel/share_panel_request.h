#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::room {

// One audience's share panel as the invitations tab asks its maker for it.
struct SharePanelRequest {
    QString title;
    QString roomId;
    bool participants = true; // else the viewers' link
};
using MakeSharePanel = std::function<QWidget *(const SharePanelRequest &, QWidget *parent)>;

} // namespace kelvara::room
