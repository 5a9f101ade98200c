/*
 * Wraps a panel's content in a frameless, vertically scrolling area.
 */
#include "features/meeting_session/ui/panel_scroll_area.h"

#include "ui_kit/controls/slim_scroll_bar.h"

#include <QScrollArea>

namespace kelvara::room {

// The result has no parent, so the caller has to place it; it then owns content, which setWidget
// takes over.
QScrollArea *panelScrollArea(QWidget *content, const QString &name)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    scroll->setWidget(content);
    // After setWidget, which fills the content's background.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace kelvara::room
