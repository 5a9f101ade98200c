/*
 * Joins the create-meeting views to a RoomCreateBloc: choices become events, and states come back
 * through watch() to be drawn by m_render. Either the page or the popup's form is built, and
 * m_render hides which one from the rest of the code. The typed name stays in the text field and
 * is read when the meeting is created or scheduled, or its room opened. Effects arrive apart from
 * the states and open the room or the error dialog.
 */
#include "features/meetings/ui/create_meeting_form.h"

#include "base/values/overloaded.h"
#include "core/texts/localization_scope.h"
#include "features/meetings/state/room_create_bloc.h"
#include "features/meetings/ui/create_meeting_form_view.h"
#include "features/meetings/ui/room_create_error_dialog.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/controls/text_fields.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvara::meetings {

namespace event = models::room_create_event;
namespace effect = models::room_create_effect;

namespace {

// Longer names do not fit the lists and headers that show them.
constexpr int kMaxMeetingNameLength = 50;

// Asks for the whole form and scrolls it when the window gives less.
class FormScroll final : public QScrollArea {
public:
    explicit FormScroll(QWidget *content, QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        // The content follows the viewport's width; with no horizontal bar, a form wider than the
        // viewport could not be scrolled sideways.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBar(new ui::SlimScrollBar(this));
        setWidget(content);
        // The modal's card shows through; a scroll area fills its page by default.
        viewport()->setAutoFillBackground(false);
        // Has to follow setWidget(), which turns this property on for the widget it is given.
        content->setAutoFillBackground(false);
    }
    QSize sizeHint() const override { return widget()->sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    // A form with wrapped text grows taller as it gets narrower, so its height is asked for the
    // given width. Content without such a rule answers with the height of its size hint, since
    // this class always claims to have one.
    int heightForWidth(int width) const override
    {
        return widget()->hasHeightForWidth() ? widget()->heightForWidth(width)
                                             : widget()->sizeHint().height();
    }
};

} // namespace

CreateMeetingForm::CreateMeetingForm(std::shared_ptr<RoomCreateBloc> holder, bool isSignedInWithZq,
                                     std::function<MeetingOwner()> owner, Navigation navigation,
                                     const models::FeatureFlagMap &flags, QWidget *parent,
                                     std::optional<CreateMeetingPageView::Options> page)
    : QWidget(parent)
    , m_holder(std::move(holder))
    , m_owner(std::move(owner))
    , m_navigation(std::move(navigation))
    // Only a standing meeting needs a name, so the field is not marked as required.
    , m_name(new ui::AppTextField({.maxLength = kMaxMeetingNameLength, .keepMessageLine = true}))
{
    setObjectName(QStringLiteral("RoomCreateBodyDialog"));
    // The callbacks take the bare pointer, while m_holder keeps the object alive for as long as
    // the form lives.
    RoomCreateBloc *h = m_holder.get();
    CreateMeetingFormView::Callbacks callbacks;
    callbacks.toggleRoomType = [h](models::MeetingRoomType type) {
        h->add(event::ToggleRoomType{type});
    };
    callbacks.toggleRoomPermanent = [h] { h->add(event::ToggleRoomPermanent{}); };
    if (isSignedInWithZq)
        callbacks.toggleRoomPrivacy = [h] { h->add(event::ToggleRoomPrivacy{}); };
    callbacks.toggleWaitingRoom = [h] { h->add(event::ToggleWaitingRoom{}); };
    callbacks.toggleRoomForZqUsers = [h] { h->add(event::ToggleRoomForZqUsers{}); };
    callbacks.createRoom = [this] { createMeetingFromForm(); };
    // Set only when there is somewhere to go: the form view leaves out its schedule button for an
    // empty callback, and a lambda around an empty function would not count as empty. Kind and
    // name are read at the tap, not here.
    if (m_navigation.openScheduleDialog)
        callbacks.scheduleBroadcast = [this] {
            m_navigation.openScheduleDialog(m_holder->state().roomType, m_name->text().trimmed());
        };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (page) {
        setObjectName(QStringLiteral("roomCreateName"));
        // A holder that already has the wanted kind gets no event.
        if (h->state().roomType != page->kind)
            h->add(event::ToggleRoomType{page->kind});
        auto *view = new CreateMeetingPageView(m_name, std::move(callbacks), *page);
        m_render = [view](const auto &state, auto failure) {
            view->render(state, std::move(failure));
        };
        column->addWidget(view);
    } else {
        auto *view =
            new CreateMeetingFormView(m_name, std::move(callbacks), isSignedInWithZq, flags);
        m_render = [view](const auto &state, auto failure) {
            view->render(state, std::move(failure));
        };
        column->addWidget(new FormScroll(view, this));
    }

    connect(m_name, &ui::AppTextField::textChanged, this,
            [h] { h->add(event::ResetMeetingNameError{}); });
    m_holder->effects(this, [this](const models::RoomCreateEffect &raised) {
        std::visit(overloaded{
                       [this](const effect::GoToRoomPreparePage &go) {
                           // The room id comes with the effect, the name from the field as it
                           // stands at that moment.
                           if (m_navigation.openPrepareRoom)
                               m_navigation.openPrepareRoom(
                                   prepareArgsOfCreatedRoom(go.roomId, m_name->text()));
                       },
                       [this](const effect::ShowRoomCreateErrorDialog &shown) {
                           // The dialog may call back after the form is deleted; the QPointer is
                           // null by then and nothing happens. Otherwise the request is built
                           // afresh, with the name and owner of that moment.
                           showRoomCreateErrorDialog(this, shown.failure, [form = QPointer(this)] {
                               if (form)
                                   form->createMeetingFromForm();
                           });
                       },
                   },
                   raised);
    });
    // The callback calls m_render, so it is registered after one of the branches above has set it.
    m_holder->watch(this, [this](const models::RoomCreateState &state) {
        const Language language = languageOf(this);
        m_render(state, state.meetingNameFailure
                            ? std::optional(failureMessage(*state.meetingNameFailure, language))
                            : std::nullopt);
        // Closing is tied to the change into success, not to success itself. For the states
        // loading, succeeded, succeeded, close() runs once, at the second; a state without success
        // clears m_created, so a later success closes again.
        const bool created = isSucceeded(state.roomCreateStatus);
        if (created && !m_created && m_navigation.close)
            m_navigation.close();
        m_created = created;
    });
}

// Closes the holder even if others still share it, so one holder should not serve two forms at
// once.
CreateMeetingForm::~CreateMeetingForm()
{
    m_holder->close();
}

// Runs for the create button and for a retry from the error dialog. The request combines the
// holder's current state, the field's text and the owner, and an unset m_owner gives a default
// MeetingOwner.
void CreateMeetingForm::createMeetingFromForm()
{
    const MeetingOwner owner = m_owner ? m_owner() : MeetingOwner{};
    auto params = std::make_shared<models::CreateRoomParams>(
        createRoomParamsOf(m_holder->state(), m_name->text(), owner));
    m_holder->add(event::CreateRoom{{std::move(params)}});
}

} // namespace kelvara::meetings
