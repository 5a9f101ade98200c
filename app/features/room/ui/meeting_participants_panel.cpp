#include "features/room/ui/meeting_participants_panel.h"

#include "core/texts/localization_scope.h"
#include "features/room/domain/meeting_state_accessors.h"
#include "ui_kit/controls/kit_buttons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using models::ParticipantFilter;

QListWidget *makeList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(20, 20));
    list->setSpacing(2);
    list->viewport()->setAutoFillBackground(false);
    return list;
}

// The list's rows in the theme's colours and type.
void styleList(QListWidget *list)
{
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ui::appUiColorsOf(list).textPrimary);
    list->setPalette(palette);
    list->setFont(ui::appTextStylesOf(list).regular16.font(list->font()));
}

QString nameOf(const models::ParticipantWithMeta &entry)
{
    if (!entry.participantMeta.displayName.isEmpty())
        return entry.participantMeta.displayName;
    return entry.participant ? entry.participant->identity : QString();
}

// A raised hand beside the name, in the text's colour.
QIcon handIcon(const QWidget *context)
{
    QPixmap picture(QSize(20, 20) * context->devicePixelRatio());
    picture.setDevicePixelRatio(context->devicePixelRatio());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ui::paintSvg(painter, u"assets/new_icons/size20/ic_hand.svg"_s, QRectF(0, 0, 20, 20),
                 ui::appUiColorsOf(context).textPrimary);
    return QIcon(picture);
}

} // namespace

MeetingParticipantsPanel::MeetingParticipantsPanel(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_search(new ui::AppTextField({.contentPadding = 16}, this))
    , m_filters(new QWidget(this))
    , m_list(makeList(u"participantList"_s, this))
    , m_waitingTitle(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this))
    , m_acceptAll(
          new ui::KitButton(ui::KitButtonKind::secondary, {}, ui::KitButtonScale::small, this))
    , m_waiting(makeList(u"waitingList"_s, this))
{
    setObjectName(u"participantsPanel"_s);
    setFixedWidth(kWidth);
    searchField()->setObjectName(u"participantSearch"_s);
    connect(searchField(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_actions.search)
            m_actions.search(text);
    });
    auto *filters = new QHBoxLayout(m_filters);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(8);
    for (const ParticipantFilter filter :
         {ParticipantFilter::active, ParticipantFilter::banned, ParticipantFilter::waitingRoom}) {
        auto *button =
            new ui::KitButton(ui::KitButtonKind::selectableTag, {}, ui::KitButtonScale::small);
        const std::string_view value = values::enumName(filter);
        button->setObjectName(u"participantFilter:"_s +
                              QString::fromLatin1(value.data(), qsizetype(value.size())));
        button->setOnTap([this, filter] {
            if (m_actions.selectFilter)
                m_actions.selectFilter(filter);
        });
        filters->addWidget(button);
        m_filterButtons.emplace(filter, button);
    }
    filters->addStretch();
    m_acceptAll->setObjectName(u"acceptAll"_s);
    m_acceptAll->setOnTap([this] {
        if (m_actions.acceptAllWaiting)
            m_actions.acceptAllWaiting();
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(m_search);
    column->addWidget(m_filters);
    column->addWidget(m_list, 1);
    auto *waitingHeader = new QHBoxLayout;
    waitingHeader->addWidget(m_waitingTitle, 1);
    waitingHeader->addWidget(m_acceptAll);
    column->addLayout(waitingHeader);
    column->addWidget(m_waiting, 1);
    onLanguageChange(this, [this] { applyTexts(); });
    styleList(m_list);
    styleList(m_waiting);
}

QLineEdit *MeetingParticipantsPanel::searchField() const
{
    return qobject_cast<QLineEdit *>(m_search->input());
}

void MeetingParticipantsPanel::applyTexts()
{
    m_title->setText(localized(this, u"Участники"_s, u"Participants"_s));
    m_search->setHint(localized(this, u"Поиск"_s, u"Search"_s));
    m_waitingTitle->setText(localized(this, u"Комната ожидания"_s, u"Waiting room"_s));
    m_acceptAll->setLabel(localized(this, u"Принять всех"_s, u"Accept all"_s));
    m_filterButtons.at(ParticipantFilter::active)
        ->setLabel(localized(this, u"Активные"_s, u"Active"_s));
    m_filterButtons.at(ParticipantFilter::banned)
        ->setLabel(localized(this, u"Заблокированные"_s, u"Banned"_s));
    m_filterButtons.at(ParticipantFilter::waitingRoom)
        ->setLabel(localized(this, u"Комната ожидания"_s, u"Waiting room"_s));
}

void MeetingParticipantsPanel::showState(const models::RoomNewState &state)
{
    const bool moderator = isModerator(localParticipantMetaOf(state));
    const bool waitingRoom = currentRoomMeta(state).hasWaitingRoom;
    // Only a moderator switches the filter; everybody else sees the active list.
    const ParticipantFilter filter =
        moderator ? state.selectedParticipantFilter : ParticipantFilter::active;
    m_filters->setVisible(moderator);
    m_filterButtons.at(ParticipantFilter::waitingRoom)->setVisible(waitingRoom);
    for (const auto &[value, button] : m_filterButtons)
        button->setSelected(value == filter);

    // Rows: the name, and whether the hand is up.
    QList<std::pair<QString, bool>> rows;
    auto add = [&rows](const QList<models::ParticipantWithMeta> &entries, bool hand) {
        for (const models::ParticipantWithMeta &entry : entries)
            rows.append({nameOf(entry), hand});
    };
    if (filter == ParticipantFilter::banned) {
        const bool searching =
            state.participantSearchText && !state.participantSearchText->isEmpty();
        for (const models::BannedUserEntity &user :
             searching ? state.searchedBannedUsers : state.bannedUsers)
            rows.append({user.displayName, false});
    } else if (state.stateSubRoom) {
        add(state.subRoomParticipantsListTile, false);
    } else {
        add(state.handRaisedParticipantsListTile, true);
        add(state.moderatorsParticipantsListTile, false);
        add(state.activeParticipantsListTile, false);
    }
    QList<std::pair<QString, QString>> waiting;
    if (moderator && filter != ParticipantFilter::banned)
        for (const models::ParticipantWithMeta &entry : state.waitingParticipantsListTile)
            if (entry.participant)
                waiting.append({entry.participant->identity, nameOf(entry)});
    // Speaker updates come often and leave the lists as they are.
    if (rows != m_rows) {
        m_rows = rows;
        m_list->clear();
        const QIcon hand = handIcon(this);
        for (const auto &[name, raised] : rows)
            m_list->addItem(new QListWidgetItem(raised ? hand : QIcon(), name));
    }
    if (waiting != m_waitingRows)
        showWaiting(waiting);
    m_list->setVisible(filter != ParticipantFilter::waitingRoom);
    const bool waitingShown = !waiting.isEmpty() || filter == ParticipantFilter::waitingRoom;
    m_waiting->setVisible(waitingShown);
    m_waitingTitle->setVisible(waitingShown);
    m_acceptAll->setVisible(!waiting.isEmpty());
}

// Each row: the name, with Accept and Reject on its right.
void MeetingParticipantsPanel::showWaiting(const QList<std::pair<QString, QString>> &rows)
{
    m_waitingRows = rows;
    m_waiting->clear();
    for (const auto &[identity, name] : rows) {
        auto *item = new QListWidgetItem(name, m_waiting);
        auto *answers = new QWidget;
        auto *layout = new QHBoxLayout(answers);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addStretch();
        auto answer = [&](const QString &prefix, const QString &label,
                          const std::function<void(const QString &)> &act) {
            auto *button = new ui::KitButton(ui::KitButtonKind::secondary, label,
                                             ui::KitButtonScale::small, answers);
            button->setObjectName(prefix + identity);
            button->setOnTap([act, id = identity] {
                if (act)
                    act(id);
            });
            layout->addWidget(button);
        };
        answer(u"acceptWaiting:"_s, localized(this, u"Принять"_s, u"Accept"_s),
               m_actions.acceptWaiting);
        answer(u"rejectWaiting:"_s, localized(this, u"Отклонить"_s, u"Reject"_s),
               m_actions.rejectWaiting);
        item->setSizeHint(QSize(0, answers->sizeHint().height()));
        m_waiting->setItemWidget(item, answers);
    }
}

void MeetingParticipantsPanel::paintEvent(QPaintEvent *)
{
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
