/*
 * Turns the room state into one of three contents: generated unique links, a pair of broadcast
 * links or one general link. show() works out the kind and the main room's id and calls rebuild()
 * only when one of them differs from what is built. rebuild() empties the column and fills it
 * again, through addLinkBlock() for the two kinds made of link blocks. A block is either a share
 * panel from the handed-in factory or the local LinkBlock, which copies through copyRoomLink.
 */
#include "features/participants/ui/panel/invitation_links_tab.h"

#include "core/texts/localization_scope.h"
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
    // The title is passed as a pointer to a text member, not as a string, so localizeText can look
    // it up again in another language. The link is plain text fixed at construction; another room
    // therefore needs a new block.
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
        // A long link must not widen the panel: its width hint is ignored, and the row's stretch
        // gives it the space beside the button.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *button =
            new ui::SvgIconButton(u"assets/new_icons/size20/ic_copy.svg"_s, 24, {}, this);
        button->setObjectName(u"copyLink"_s);
        button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        // The block passes itself to the callback, which hands it to copyRoomLink as the widget
        // the copy came from.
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
        // The block paints the fill behind m_box, whose geometry is already in the block's
        // coordinates. The title lies outside that rectangle and stays on the plain background.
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
                                       MakeSharePanel makeSharePanel, QWidget *parent)
    : QWidget(parent)
    , m_mainUrl(std::move(mainUrl))
    , m_makeUniqueLinks(std::move(makeUniqueLinks))
    , m_makeSharePanel(std::move(makeSharePanel))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(u"invitationLinksTab"_s);
    m_column->setContentsMargins(24, 0, 24, 24);
    m_column->setSpacing(16);
    // The share panels take their titles when made.
    onLanguageChange(this, [this] {
        // LinkBlock titles follow the language by themselves, so a rebuild is needed only where a
        // factory was given a finished string. Before the first show() there is no room id to
        // build with, hence m_built.
        if (m_built && m_makeSharePanel && m_kind != Kind::uniqueLinks)
            rebuild();
    });
}

void InvitationLinksTab::show(const models::RoomNewState &state)
{
    const models::RoomMeta &meta = currentRoomMeta(state);
    // Privacy is tested first: a room with zqAuthInvites and broadcastEnabled both set gets the
    // unique links, not the broadcast pair.
    const Kind kind = meta.roomPrivacy == models::RoomPrivacy::zqAuthInvites ? Kind::uniqueLinks
                      : meta.broadcastEnabled                                ? Kind::broadcast
                                                                             : Kind::general;
    const QString roomId = mainRoomIdOf(state);
    // States arrive far more often than the links change, and a rebuild would destroy the widgets
    // in use. m_built covers the first call: a general room with an empty id would equal the
    // members' initial values and leave the tab blank.
    if (m_built && kind == m_kind && roomId == m_roomId)
        return;
    m_kind = kind;
    m_roomId = roomId;
    m_built = true;
    rebuild();
}

void InvitationLinksTab::rebuild()
{
    // takeAt returns null once the column is empty, which ends the loop. Taking an item gives up
    // the layout's ownership, so both the widget and the item are deleted here. The trailing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    switch (m_kind) {
    case Kind::uniqueLinks: {
        // The generator gets the tab as parent and the main room's id; without one, just the
        // heading below is shown.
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
    case Kind::broadcast:
        addLinkBlock(&ParticipantsTexts::linkForOrganizerAndParticipants, true,
                     u"linkBlock:participants"_s);
        addLinkBlock(&ParticipantsTexts::linkForViewers, false, u"linkBlock:viewers"_s);
        break;
    case Kind::general:
        addLinkBlock(&ParticipantsTexts::generalLink, true, u"linkBlock:general"_s);
        break;
    }
    // Takes the spare height so that the content stays at the top. It has to be added anew after
    // each rebuild, as the loop above removes it too.
    m_column->addStretch(1);
}

void InvitationLinksTab::addLinkBlock(QString ParticipantsTexts::*title, bool participants,
                                      const QString &name)
{
    QWidget *block = nullptr;
    // The factory receives the title as text in the current language, which is why a language
    // change rebuilds the tab. The participants flag picks the link in both branches: in a
    // broadcast the first block passes true and gets participantLink, the second passes false and
    // gets viewerLink.
    if (m_makeSharePanel)
        block = m_makeSharePanel({textsOf<ParticipantsTexts>(this).*title, m_roomId, participants},
                                 this);
    else
        block = new LinkBlock(
            title,
            participants ? participantLink(m_mainUrl, m_roomId) : viewerLink(m_mainUrl, m_roomId),
            [this, participants](QWidget *from) {
                copyRoomLink(from, m_mainUrl, m_roomId, participants);
            },
            this);
    // The name is set here for both sorts of block, so a block is found by the same name whichever
    // was made.
    block->setObjectName(name);
    m_column->addWidget(block);
}

} // namespace kelvara::room
