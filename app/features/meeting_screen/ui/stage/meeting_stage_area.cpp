#include "features/meeting_screen/ui/stage/meeting_stage_area.h"

#include "core/calls/request_status.h"
#include "features/meeting_screen/ui/panels/side_panel_column.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/prejoin/room_loading_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

MeetingStageArea::MeetingStageArea(QWidget *stage, QWidget *banner, QWidget *parent)
    : QWidget(parent)
    , m_bannerRow(new QWidget)
    , m_stageLayer(new QStackedLayout)
    , m_stage(stage)
    , m_loading(roomLoadingView(u"stageLoading"_s))
    , m_reactionsLayer(new QWidget)
    , m_pollCardSlot(new QWidget)
    , m_sidePanels(new SidePanelColumn)
{
    setObjectName(u"stageArea"_s);
    m_bannerRow->setObjectName(u"bannerRow"_s);
    auto *bannerLayout = new QHBoxLayout(m_bannerRow);
    bannerLayout->setContentsMargins(32, 0, 32, 16);
    bannerLayout->addWidget(banner);
    m_bannerRow->hide();

    m_reactionsLayer->setObjectName(u"reactionsLayer"_s);
    m_reactionsLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pollCardSlot->setObjectName(u"pollCardSlot"_s);
    m_pollCardSlot->setLayout(new QVBoxLayout);
    m_pollCardSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_stageLayer->addWidget(m_stage);
    m_stageLayer->addWidget(m_loading);

    // The three layers share one cell, the later ones over the earlier.
    auto *region = new QGridLayout;
    region->setContentsMargins(32, 0, 32, 16);
    region->addLayout(m_stageLayer, 0, 0);
    region->addWidget(m_reactionsLayer, 0, 0);
    region->addWidget(m_pollCardSlot, 0, 0, Qt::AlignLeft | Qt::AlignBottom);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bannerRow);
    column->addLayout(region, 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(column, 1);
    row->addWidget(m_sidePanels);
}

void MeetingStageArea::showState(const models::RoomNewState &state)
{
    m_bannerRow->setVisible(mainRoomMetaOrDefault(state).isSubRoomsStarted);
    m_stageLayer->setCurrentWidget(isLoading(state.requests.moveBetweenRooms) ? m_loading
                                                                              : m_stage);
    m_sidePanels->showDrawer(state.view.openDrawer);
}

} // namespace kelvara::room
