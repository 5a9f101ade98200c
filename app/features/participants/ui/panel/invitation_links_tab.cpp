#include "features/participants/ui/panel/invitation_links_tab.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/prejoin/room_link.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "features/participants/domain/participants_texts.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// A titled link in a rounded box with a copy button; the copy says so in a notice.
class LinkBlock final : public QWidget {
public:
    LinkBlock(QString ParticipantsTexts::*titleText, const QString &link,
              std::function<void(QWidget *)> copy, QWidget *parent)
        : QWidget(parent)
    {
        auto *title = localizeText(
            new ui::KitLabel(
                {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
                [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this),
            &ui::KitLabel::setText, titleText);
        title->setObjectName(u"linkTitle"_s);
        auto *text = new ui::KitLabel(
            link, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this);
        text->setObjectName(u"linkText"_s);
        text->setMaxLines(1);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *button =
            new ui::SvgIconButton(u"assets/new_icons/size20/ic_copy.svg"_s, 24, {}, this);
        button->setObjectName(u"copyLink"_s);
        button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        button->setOnTap([this, copy = std::move(copy)] { copy(this); });
        m_box = new QWidget(this);
        auto *boxRow = new QHBoxLayout(m_box);
        boxRow->setContentsMargins(12, 10, 12, 10);
        boxRow->addWidget(text, 1);
        boxRow->addWidget(button);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(title);
        column->addWidget(m_box);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::appUiColorsOf(this).fieldFill);
        p.drawRoundedRect(QRectF(m_box->geometry()), 12, 12);
    }

private:
    QWidget *m_box;
};

} // namespace

InvitationLinksTab::InvitationLinksTab(QString mainUrl, MakeUniqueLinks makeUniqueLinks,
                                       QWidget *parent)
    : QWidget(parent)
    , m_mainUrl(std::move(mainUrl))
    , m_makeUniqueLinks(std::move(makeUniqueLinks))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(u"invitationLinksTab"_s);
    m_column->setContentsMargins(24, 0, 24, 24);
    m_column->setSpacing(16);
}

void InvitationLinksTab::show(const models::RoomNewState &state)
{
    const models::RoomMeta &meta = currentRoomMeta(state);
    const Kind kind = meta.roomPrivacy == models::RoomPrivacy::zqAuthInvites ? Kind::uniqueLinks
                      : meta.broadcastEnabled                                ? Kind::broadcast
                                                                             : Kind::general;
    const QString roomId = mainRoomIdOf(state);
    if (m_built && kind == m_kind && roomId == m_roomId)
        return;
    m_kind = kind;
    m_roomId = roomId;
    m_built = true;
    rebuild();
}

void InvitationLinksTab::rebuild()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto copier = [this](bool participants) {
        return [this, participants](QWidget *block) {
            copyRoomLink(block, m_mainUrl, m_roomId, participants);
        };
    };
    const QString participants = participantLink(m_mainUrl, m_roomId);
    switch (m_kind) {
    case Kind::uniqueLinks: {
        if (m_makeUniqueLinks) {
            m_column->addWidget(m_makeUniqueLinks(m_roomId, this));
            break;
        }
        auto *title = localizeText(
            new ui::KitLabel(
                {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
                [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this),
            &ui::KitLabel::setText, &ParticipantsTexts::invitations);
        title->setObjectName(u"uniqueLinksPlaceholder"_s);
        m_column->addWidget(title);
        break;
    }
    case Kind::broadcast: {
        auto *forParticipants = new LinkBlock(&ParticipantsTexts::linkForOrganizerAndParticipants,
                                              participants, copier(true), this);
        forParticipants->setObjectName(u"linkBlock:participants"_s);
        m_column->addWidget(forParticipants);
        auto *forViewers = new LinkBlock(&ParticipantsTexts::linkForViewers,
                                         viewerLink(m_mainUrl, m_roomId), copier(false), this);
        forViewers->setObjectName(u"linkBlock:viewers"_s);
        m_column->addWidget(forViewers);
        break;
    }
    case Kind::general: {
        auto *general =
            new LinkBlock(&ParticipantsTexts::generalLink, participants, copier(true), this);
        general->setObjectName(u"linkBlock:general"_s);
        m_column->addWidget(general);
        break;
    }
    }
    m_column->addStretch(1);
}

} // namespace kelvara::room
