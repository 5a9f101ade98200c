/*
 * Builds the compact create form once, in the constructor, and then changes it through render()
 * and the language-change handlers. The constructor takes in a name field made by the caller,
 * stacks header, field, switches and create button in one column, and hands the callbacks to the
 * controls. A tap goes out through a callback and its result comes back as a RoomCreateState given
 * to render(). The state the page keeps for itself is m_standing, which decides the star on the
 * name label.
 */
#include "features/meetings/ui/create_meeting_page_view.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

using models::MeetingRoomType;

// The tint is a function of the widget, so the colour is looked up from the icon's own theme and
// not fixed when the icon is made.
ui::SvgIcon *tinted(const QString &asset, int size)
{
    auto *icon = new ui::SvgIcon(asset, {}, size);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return icon;
}

// A label "Name" becomes "* Name" for a standing meeting and stays "Name" otherwise. The language
// handler, render() and nameLabel() all go through here, so the shown and the reported label are
// built alike.
QString starredIfStanding(const QWidget *field, bool standing)
{
    const QString label = textsOf<MeetingsTexts>(field).meetingName;
    return standing ? u"* "_s + label : label;
}

} // namespace

CreateMeetingPageView::CreateMeetingPageView(ui::AppTextField *nameField,
                                             CreateMeetingFormView::Callbacks callbacks,
                                             Options options, QWidget *parent)
    : QWidget(parent)
    , m_name(nameField)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(u"createMeetingPage"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    auto *title =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
                         [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }),
                     &ui::KitLabel::setText, &CreateMeetingTexts::createNewMeeting);
    title->setObjectName(u"createPageTitle"_s);
    column->addWidget(title);
    auto *subtitle = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; });
    subtitle->setObjectName(u"createPageSubtitle"_s);
    // The kind is copied into the handler because options ends with the constructor, while the
    // handler runs again on later language changes. Any kind other than allOnScreen gets the
    // webinar text.
    onLanguageChange(subtitle, [subtitle, kind = options.kind] {
        subtitle->setText(kind == MeetingRoomType::allOnScreen
                              ? textsOf<CreateMeetingTexts>(subtitle).pageWithSettings
                              : textsOf<MeetingsTexts>(subtitle).webinar);
    });
    column->addWidget(subtitle);

    // The field now belongs to this page's widget tree and is destroyed with it; the caller must
    // not delete it or put it elsewhere while the page lives.
    m_name->setParent(content);
    m_name->setObjectName(u"createMeetingName"_s);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_name->setPrefix(tinted(u"assets/new_icons/size24/ic_person_head_crop_doubled.svg"_s, 24));
    auto *clear = new ui::SvgIconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20);
    clear->setObjectName(u"createMeetingNameClear"_s);
    clear->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    clear->setOnTap([name = m_name] { name->setText({}); });
    clear->setVisible(false);
    m_name->addTrailing(clear);
    // The clear button appears with the first character typed and goes again when the field is
    // emptied, by hand or by the button itself.
    connect(m_name, &ui::AppTextField::textChanged, clear,
            [clear](const QString &text) { clear->setVisible(!text.isEmpty()); });
    // m_standing is read each time the handler runs and not captured, so a language change keeps
    // the star that the last render() put there.
    onLanguageChange(m_name, [this] {
        m_name->setLabel(starredIfStanding(m_name, m_standing));
        m_name->setHint(textsOf<CreateMeetingTexts>(m_name).enterName);
        m_name->setHelperText(textsOf<CreateMeetingTexts>(m_name).nameHelper);
    });
    column->addWidget(m_name);

    auto *switches = new QWidget(content);
    auto *rows = new QVBoxLayout(switches);
    // No margins here: the outer column already keeps 16 around everything, and a second set would
    // indent the switches against the name field.
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(16);
    column->addWidget(switches);
    m_permanent =
        addCreateSwitchRow(switches, u"createMeetingPermanent"_s, &MeetingsTexts::permanentMeeting,
                           &CreateMeetingTexts::permanentHint, m_callbacks.toggleRoomPermanent);
    // Everyone sees what a marketplace sign-in would offer.
    m_private = addCreateSwitchRow(
        switches, u"createMeetingPrivate"_s, &MeetingsTexts::privateMeeting,
        options.isSignedInWithZq ? &CreateMeetingTexts::pagePrivateHint
                                 : &CreateMeetingTexts::privateNeedsMarketplace,
        options.isSignedInWithZq ? m_callbacks.toggleRoomPrivacy : std::function<void()>());
    m_private->setEnabled(options.isSignedInWithZq);
    m_waitingRoom =
        addCreateSwitchRow(switches, u"createMeetingWaitingRoom"_s, &MeetingsTexts::waitingRoom,
                           &CreateMeetingTexts::waitingRoomHint, m_callbacks.toggleWaitingRoom);
    // For anyone but an employee m_zqUsers stays null, which is why render() tests it before use.
    if (options.isEmployee)
        m_zqUsers = addCreateSwitchRow(
            switches, u"createMeetingZqUsers"_s, &MeetingsTexts::forAuthorizedUsers,
            &CreateMeetingTexts::authorizedUsersHint, m_callbacks.toggleRoomForZqUsers);
    column->addStretch(1);
    m_create = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                   ui::PriorityButtonStyle::primary, content),
                            &ui::PriorityButton::setLabel, &CreateMeetingTexts::createAndStart);
    m_create->setObjectName(u"createMeetingSubmit"_s);
    m_create->setButtonWidth(-1);
    // Calling an empty std::function throws, so a page made without createRoom needs this test to
    // make the tap do nothing.
    m_create->setOnTap([create = m_callbacks.createRoom] {
        if (create)
            create();
    });
    column->addWidget(m_create);

    // The whole column, create button included, goes into the overlay stack, so a single
    // setLoading() in render() covers the form while a room is being created.
    m_busy = new ui::LoadingOverlayStack(content, this);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_busy);
}

QString CreateMeetingPageView::nameLabel() const
{
    return starredIfStanding(m_name, m_standing);
}

// Brings every control in line with the state and may be called repeatedly. nameFailure is passed
// on each time, so a call with nullopt replaces an earlier error.
void CreateMeetingPageView::render(const models::RoomCreateState &state,
                                   std::optional<QString> nameFailure)
{
    // std::exchange stores the new value and returns the old one, so the label is rewritten only
    // on a change: from false to true it compares false with true and adds the star, while a
    // second true leaves the label alone.
    if (std::exchange(m_standing, state.isRoomPermanent) != state.isRoomPermanent)
        m_name->setLabel(starredIfStanding(m_name, m_standing));
    m_permanent->setValue(state.isRoomPermanent);
    m_private->setValue(state.isPrivateRoom);
    m_waitingRoom->setValue(state.hasWaitingRoom);
    if (m_zqUsers) {
        m_zqUsers->setValue(state.isRoomForZqUsers);
        // A private room is for marketplace users anyway: the narrower switch has no say.
        const bool open = !state.isPrivateRoom && m_callbacks.toggleRoomForZqUsers;
        m_zqUsers->setEnabled(open);
        if (open)
            m_zqUsers->setOnChanged(
                [toggle = m_callbacks.toggleRoomForZqUsers](bool) { toggle(); });
        else
            m_zqUsers->setOnChanged({});
    }
    m_name->setErrorText(std::move(nameFailure));
    m_busy->setLoading(isLoading(state.roomCreateStatus));
}

} // namespace kelvara::meetings
