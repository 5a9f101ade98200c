/*
 * Builds the handset's participants page on demand: a header with Back and the meeting's heading,
 * over the filterable participants panel. The maker returns a function that creates a new page at
 * each call and acts through two holders, which must outlive that function and its pages. One
 * heading builder serves both the page's header and the panel's sheet, and each heading follows
 * the meeting through its own watch.
 */
#include "features/meeting_screen/ui/handset/compact_participants_page.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/handset/meeting_continues_text.h"
#include "features/meeting_session/domain/room_title.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/handset/participants_filter_panel.h"
#include "features/participants/ui/moderation/participant_moderation_ui.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// The meeting's title on one line over how long it has run, following the meeting.
QWidget *meetingHeading(MeetingRoomHolder &meeting)
{
    // Made without a parent: the layout or sheet that takes the heading has to own it.
    auto *heading = new QWidget;
    heading->setObjectName(u"meetingHeading"_s);
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, heading);
    title->setObjectName(u"meetingHeadingTitle"_s);
    title->setMaxLines(1);
    auto *continues = new MeetingContinuesText(heading);
    auto *column = new QVBoxLayout(heading);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(title);
    column->addWidget(continues);
    // Both texts start empty and are filled from here. The captured labels are children of
    // heading, the object the watch is made for.
    meeting.watch(heading, [heading, title, continues](const models::RoomNewState &state) {
        title->setText(roomDisplayTitle(state, languageOf(heading)));
        continues->setStart(currentRoomMeta(state).startTS);
    });
    return heading;
}

} // namespace

std::function<QWidget *(std::function<void()> back)>
compactParticipantsPageMaker(const MeetingRoomPage::Services &services)
{
    // The pointers are copied out so that the returned function holds no reference to services,
    // which may be gone when the page is opened.
    MeetingRoomHolder *meeting = services.meeting;
    ModeratorHolder *moderation = services.moderation;
    return [meeting, moderation](std::function<void()> back) -> QWidget * {
        auto *page = new QWidget;
        page->setObjectName(u"compactParticipantsPage"_s);
        auto *backButton = new ui::SvgIconButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s,
                                                 24, std::nullopt, page);
        backButton->setObjectName(u"handsetBack"_s);
        backButton->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        backButton->setOnTap(std::move(back));
        auto *header = new QHBoxLayout;
        header->setContentsMargins(16, 12, 16, 4);
        header->setSpacing(12);
        header->addWidget(backButton);
        header->addWidget(meetingHeading(*meeting), 1);
        // The panel gets a function for its sheet header and not a widget: a widget has one
        // parent, so the sheet needs a heading besides the one in the page's header.
        auto *panel = new ParticipantsFilterPanel(
            {.meeting = meeting,
             .moderation = moderation,
             .openCard = ParticipantModerationUi{meeting, moderation}.cardOpener(page),
             .makeSheetHeader = [meeting] { return meetingHeading(*meeting); }},
            page);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addLayout(header);
        column->addWidget(panel, 1);
        return page;
    };
}

} // namespace kelvara::room
