/*
 * Wraps a row list in a vertical scroll area that fills the widget, and passes show and rowOf
 * straight to that list. The rows sit in the scrolled content, while the list object that manages
 * them is owned here.
 */
#include "features/participants/ui/panel/sub_room_participants_list.h"

#include "ui_kit/layout/lazy_keyed_rows.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SubRoomParticipantsList::SubRoomParticipantsList(ParticipantRowServices services, QWidget *parent)
    : QWidget(parent)
    , m_list(std::make_unique<ParticipantRowList>(std::move(services), nullptr, 24))
{
    setObjectName(u"subRoomParticipants"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 12, 24, 12); // 12 px above and below each row
    column->addWidget(m_list->rows());
    // The stretch takes the leftover height, so a few rows stay at the top instead of spreading
    // out.
    column->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(content);
    // The content follows the viewport's width, which suits a list whose horizontal scroll bar is
    // off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
}

// The list object is destroyed first, as a member; the scroll area and its content go later, when
// the QWidget base deletes its children.
SubRoomParticipantsList::~SubRoomParticipantsList() = default;

void SubRoomParticipantsList::show(const QList<models::ParticipantWithMeta> &entries,
                                   const ParticipantRowContext &context)
{
    m_list->show(entries, context);
}

ParticipantPanelRow *SubRoomParticipantsList::rowOf(const QString &identity) const
{
    return m_list->rowOf(identity);
}

} // namespace kelvara::room
