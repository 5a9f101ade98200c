#include "features/meetings/ui/create_meeting_form_view.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/meetings_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

using models::MeetingRoomType;

ui::KitLabel *rowLabel(QWidget *parent)
{
    return new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, parent);
}

struct KindText {
    MeetingRoomType kind;
    QString key;
    QString MeetingsTexts::*label;
};

} // namespace

CreateMeetingFormView::CreateMeetingFormView(ui::AppTextField *nameField, Callbacks callbacks,
                                             bool isSignedInWithZq, QWidget *parent)
    : QWidget(parent)
    , m_name(nameField)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(u"createMeetingForm"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_name->setParent(this);
    m_name->setObjectName(u"createMeetingName"_s);
    localizeText(m_name, &ui::AppTextField::setLabel, &MeetingsTexts::meetingName);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_name);

    const KindText kinds[] = {
        {MeetingRoomType::allOnScreen, u"allOnScreen"_s, &MeetingsTexts::allOnScreen},
        {MeetingRoomType::webinar, u"webinar"_s, &MeetingsTexts::webinar},
        {MeetingRoomType::broadcast, u"broadcast"_s, &MeetingsTexts::broadcast},
    };
    auto *kindRow = new QHBoxLayout;
    kindRow->setSpacing(16);
    column->addLayout(kindRow);
    for (const KindText &text : kinds) {
        auto *row = new ui::RadioOptionRow(false, textsOf<MeetingsTexts>(this).*text.label, this);
        row->setObjectName(u"createMeetingKind:"_s + text.key);
        const MeetingRoomType kind = text.kind;
        row->setOnTap([this, kind] {
            if (m_callbacks.toggleRoomType)
                m_callbacks.toggleRoomType(kind);
        });
        m_kinds[kind] = row;
        kindRow->addWidget(row);
    }

    m_permanent = addSwitchRow(u"createMeetingPermanent"_s, &MeetingsTexts::permanentMeeting,
                               m_callbacks.toggleRoomPermanent);
    if (isSignedInWithZq && m_callbacks.toggleRoomPrivacy)
        m_private = addSwitchRow(u"createMeetingPrivate"_s, &MeetingsTexts::privateMeeting,
                                 m_callbacks.toggleRoomPrivacy);
    m_waitingRoom = addSwitchRow(u"createMeetingWaitingRoom"_s, &MeetingsTexts::waitingRoom,
                                 m_callbacks.toggleWaitingRoom);
    m_zqUsers = addSwitchRow(u"createMeetingZqUsers"_s, &MeetingsTexts::authorizedUsersOnly,
                             m_callbacks.toggleRoomForZqUsers);

    m_create = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                   ui::PriorityButtonStyle::primary, this),
                            &ui::PriorityButton::setLabel, &MeetingsTexts::createMeeting);
    m_create->setObjectName(u"createMeetingSubmit"_s);
    m_create->setButtonWidth(-1);
    m_create->setOnTap([this] {
        if (m_callbacks.createRoom)
            m_callbacks.createRoom();
    });
    column->addSpacing(12);
    column->addWidget(m_create);
}

ui::AppSwitch *CreateMeetingFormView::addSwitchRow(const QString &name,
                                                   QString MeetingsTexts::*label,
                                                   const std::function<void()> &onToggle)
{
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(localizeText(rowLabel(row), &ui::KitLabel::setText, label), 1);
    auto *toggle = new ui::AppSwitch(false, row);
    toggle->setObjectName(name);
    if (onToggle)
        toggle->setOnChanged([onToggle](bool) { onToggle(); });
    line->addWidget(toggle);
    layout()->addWidget(row);
    return toggle;
}

void CreateMeetingFormView::render(const models::RoomCreateState &state,
                                   std::optional<QString> nameFailure)
{
    for (auto &[kind, row] : m_kinds)
        row->setSelected(kind == state.roomType);
    m_permanent->setValue(state.isRoomPermanent);
    if (m_private)
        m_private->setValue(state.isPrivateRoom);
    m_waitingRoom->setValue(state.hasWaitingRoom);
    m_zqUsers->setValue(state.isRoomForZqUsers);
    // A private room is for marketplace users anyway: the narrower switch has no say.
    if (state.isPrivateRoom || !m_callbacks.toggleRoomForZqUsers)
        m_zqUsers->setOnChanged({});
    else
        m_zqUsers->setOnChanged([toggle = m_callbacks.toggleRoomForZqUsers](bool) { toggle(); });
    m_name->setErrorText(std::move(nameFailure));
    m_create->setBusyState(isLoading(state.roomCreateStatus));
}

} // namespace kelvara::meetings
