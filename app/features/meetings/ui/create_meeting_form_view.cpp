/*
 * Builds the popup's controls once and then sets them from each state given to render(); a change
 * of kind hides and shows controls that already exist. User choices leave through the callbacks,
 * and the form that owns the view passes back the resulting state. Controls left out because of
 * sign-in, feature flags or a missing callback stay null, so code that touches them has to check
 * first. The switch-row builder stands outside the class and works on any holder that has a
 * layout.
 */
#include "features/meetings/ui/create_meeting_form_view.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

using models::MeetingRoomType;

// Style and colour are functions of the widget, so they come from the theme that applies to it.
// The text starts empty and is filled by localizeText().
ui::KitLabel *rowTitle(QWidget *parent)
{
    return new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, parent);
}

ui::KitLabel *rowDescription(QWidget *parent)
{
    return new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
        [](const QWidget *w) { return ui::appColorsOf(w).textSecondary; }, parent);
}

} // namespace

CreateMeetingFormView::CreateMeetingFormView(ui::AppTextField *nameField, Callbacks callbacks,
                                             bool isSignedInWithZq,
                                             const models::FeatureFlagMap &flags, QWidget *parent)
    : QWidget(parent)
    , m_name(nameField)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(u"createMeetingForm"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The field is made by the caller. It becomes a child of this view, which then deletes it,
    // while the caller keeps its pointer to read the name.
    m_name->setParent(this);
    m_name->setObjectName(u"createMeetingName"_s);
    localizeText(m_name, &ui::AppTextField::setLabel, &MeetingsTexts::meetingName);
    localizeText(m_name, &ui::AppTextField::setHint, &CreateMeetingTexts::enterName);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_name);
    // Adds to layout(), so the column must exist by now, and the place of this call puts the list
    // between the name and the switches.
    addKindList(flags);

    // Hidden for a broadcast: its settings are the scheduling form's.
    m_settings = new QWidget(this);
    // Needed before the first switch row, because addCreateSwitchRow() adds its row to the
    // holder's layout.
    auto *settings = new QVBoxLayout(m_settings);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->setSpacing(12);
    column->addWidget(m_settings);
    m_permanent = addCreateSwitchRow(
        m_settings, u"createMeetingPermanent"_s, &MeetingsTexts::permanentMeeting,
        &CreateMeetingTexts::permanentHint, m_callbacks.toggleRoomPermanent);
    // Both conditions must hold; if either fails, m_private stays null and render() skips it.
    if (isSignedInWithZq && m_callbacks.toggleRoomPrivacy)
        m_private = addCreateSwitchRow(
            m_settings, u"createMeetingPrivate"_s, &MeetingsTexts::privateMeeting,
            &CreateMeetingTexts::privateHint, m_callbacks.toggleRoomPrivacy);
    if (models::featureFlagEnabled(flags, u"waitingRoom"_s))
        m_waitingRoom = addCreateSwitchRow(
            m_settings, u"createMeetingWaitingRoom"_s, &MeetingsTexts::waitingRoom,
            &CreateMeetingTexts::waitingRoomHint, m_callbacks.toggleWaitingRoom);
    // Marketplace rooms are made by marketplace users only.
    if (isSignedInWithZq)
        m_zqUsers = addCreateSwitchRow(
            m_settings, u"createMeetingZqUsers"_s, &MeetingsTexts::authorizedUsersOnly,
            &CreateMeetingTexts::authorizedUsersHint, m_callbacks.toggleRoomForZqUsers);
    addButtons();
}

void CreateMeetingFormView::addKindList(const models::FeatureFlagMap &flags)
{
    // The first kind is offered whatever the flags say: with webinars off and broadcasts on, the
    // list is allOnScreen, broadcast. Labels are kept as pointers to members, not strings, so they
    // can be looked up again in another language.
    std::vector<std::pair<MeetingRoomType, QString MeetingsTexts::*>> offered{
        {MeetingRoomType::allOnScreen, &MeetingsTexts::allOnScreen}};
    if (models::featureFlagEnabled(flags, u"webinar"_s))
        offered.emplace_back(MeetingRoomType::webinar, &MeetingsTexts::webinar);
    if (models::featureFlagEnabled(flags, u"broadcast"_s))
        offered.emplace_back(MeetingRoomType::broadcast, &MeetingsTexts::broadcast);
    m_kind = new ui::AppDropdown({}, int(MeetingRoomType::allOnScreen), {}, this);
    m_kind->setObjectName(u"createMeetingKind"_s);
    // The handler outlives this call, so it holds its own copy of the offered kinds and rebuilds
    // the items from it.
    onLanguageChange(m_kind, [kind = m_kind, offered] {
        const MeetingsTexts &texts = textsOf<MeetingsTexts>(kind);
        std::vector<ui::DropdownItem> items;
        items.reserve(offered.size());
        // An item's value is the kind as an int. The change handler below casts it back, and
        // render() selects by the same number, so all three must agree.
        for (const auto &[value, label] : offered)
            items.push_back({int(value), texts.*label});
        kind->setItems(std::move(items));
        kind->setLabel(textsOf<CreateMeetingTexts>(kind).meetingType);
    });
    m_kind->setOnChanged([this](const QVariant &value) {
        if (m_callbacks.toggleRoomType)
            m_callbacks.toggleRoomType(MeetingRoomType(value.toInt()));
    });
    layout()->addWidget(m_kind);
}

void CreateMeetingFormView::addButtons()
{
    const auto button = [this](const QString &name, ui::PriorityButtonStyle style,
                               QString CreateMeetingTexts::*label,
                               const std::function<void()> &onTap) {
        auto *made =
            localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large, style, this),
                         &ui::PriorityButton::setLabel, label);
        made->setObjectName(name);
        // The callback is copied into the handler, so the button does not depend on the reference
        // passed in. An empty one leaves a button that does nothing when tapped.
        made->setOnTap([onTap] {
            if (onTap)
                onTap();
        });
        return made;
    };
    // The constructor installed a QVBoxLayout, so the cast holds; it is needed because QLayout
    // itself has no addSpacing(), addLayout() or addStretch().
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addSpacing(12);
    m_create = button(u"createMeetingSubmit"_s, ui::PriorityButtonStyle::primary,
                      &CreateMeetingTexts::createAndStart, m_callbacks.createRoom);
    m_create->setButtonWidth(-1);
    column->addWidget(m_create);
    auto *broadcastRow = new QHBoxLayout;
    broadcastRow->setSpacing(12);
    column->addLayout(broadcastRow);
    // Without the callback m_schedule stays null and a broadcast is left with the create-now
    // button alone.
    if (m_callbacks.scheduleBroadcast) {
        m_schedule = button(u"createMeetingSchedule"_s, ui::PriorityButtonStyle::primary,
                            &CreateMeetingTexts::schedule, m_callbacks.scheduleBroadcast);
        broadcastRow->addWidget(m_schedule);
    }
    // Runs the same callback as m_create; the two differ in label, style and place, and render()
    // shows one or the other by kind.
    m_createNow = button(u"createMeetingNow"_s, ui::PriorityButtonStyle::secondary,
                         &CreateMeetingTexts::createNow, m_callbacks.createRoom);
    broadcastRow->addWidget(m_createNow);
    // Takes up the spare width, so the buttons stay together at the start of the row.
    broadcastRow->addStretch();
    // A broadcast's shorter form keeps to the top of the card sized for the longer one.
    column->addStretch();
}

// The holder must already have a layout. The switch gets the given object name and the description
// a derived one: createMeetingPermanent and createMeetingPermanent:description.
ui::AppSwitch *addCreateSwitchRow(QWidget *holder, const QString &name,
                                  QString MeetingsTexts::*label,
                                  QString CreateMeetingTexts::*description,
                                  const std::function<void()> &onToggle)
{
    auto *row = new QWidget(holder);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(localizeText(rowTitle(row), &ui::KitLabel::setText, label));
    auto *about = localizeText(rowDescription(row), &ui::KitLabel::setText, description);
    about->setObjectName(name + u":description"_s);
    texts->addWidget(about);
    line->addLayout(texts, 1);
    auto *toggle = new ui::AppSwitch(false, row);
    toggle->setObjectName(name);
    // The switch's new value is dropped, as the callback takes none; in this form render() sets
    // the switch from the state. Without a callback no handler is installed.
    if (onToggle)
        toggle->setOnChanged([onToggle](bool) { onToggle(); });
    line->addWidget(toggle, 0, Qt::AlignTop);
    holder->layout()->addWidget(row);
    return toggle;
}

// Sets everything from the state without comparing it with the previous one, so the result does
// not depend on which states came before.
void CreateMeetingFormView::render(const models::RoomCreateState &state,
                                   std::optional<QString> nameFailure)
{
    m_kind->setValue(int(state.roomType));
    // A broadcast hides the switches and m_create and shows m_schedule, if there is one, and
    // m_createNow; allOnScreen and webinar do the reverse.
    const bool broadcast = state.roomType == MeetingRoomType::broadcast;
    m_settings->setVisible(!broadcast);
    m_create->setVisible(!broadcast);
    if (m_schedule)
        m_schedule->setVisible(broadcast);
    m_createNow->setVisible(broadcast);
    m_permanent->setValue(state.isRoomPermanent);
    if (m_private)
        m_private->setValue(state.isPrivateRoom);
    if (m_waitingRoom)
        m_waitingRoom->setValue(state.hasWaitingRoom);
    if (m_zqUsers) {
        // The value is shown even when the switch has no say. The handler is chosen anew for each
        // state: turning the private setting on removes it, and the first state with that setting
        // off puts it back.
        m_zqUsers->setValue(state.isRoomForZqUsers);
        // A private room is for marketplace users anyway: the narrower switch has no say.
        if (state.isPrivateRoom || !m_callbacks.toggleRoomForZqUsers)
            m_zqUsers->setOnChanged({});
        else
            m_zqUsers->setOnChanged(
                [toggle = m_callbacks.toggleRoomForZqUsers](bool) { toggle(); });
    }
    m_name->setErrorText(std::move(nameFailure));
    // Both buttons turn busy together, since they start the same creation and only one of them is
    // visible at a time.
    const bool loading = isLoading(state.roomCreateStatus);
    m_create->setBusyState(loading);
    m_createNow->setBusyState(loading);
}

} // namespace kelvara::meetings
