/*
 * Builds the two popups that can follow the creation of a meeting and puts them over the given
 * window. Both take the same path: a plain widget is filled with labels, showMediumModal wraps it
 * in a modal under a veil, and the footer button comes last because it needs the modal as its
 * parent. The texts are read once, when the popup opens. The veil is returned, so the caller can
 * dismiss the popup too.
 */
#include "features/meetings/ui/meeting_created_popups.h"

#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/create_meeting_texts.h"
#include "features/meetings/domain/meeting_time_texts.h"
#include "features/meetings/ui/link_copy_row.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

// The colour function may run after this call has returned, so it captures secondary by value.
ui::KitLabel *text(const QString &shown, bool secondary, QWidget *parent)
{
    return new ui::KitLabel(
        shown, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [secondary](const QWidget *w) {
            return secondary ? ui::appColorsOf(w).textSecondary : ui::appColorsOf(w).textPrimary;
        },
        parent);
}

// Both ends are turned to local time first, so a meeting stored in another zone shows at the
// user's own hours.
QString rangeTextOf(const models::ScheduledMeetingResult &meeting, const QWidget *context)
{
    return meetingTimeRangeText(meeting.range.start.toLocalTime(), meeting.range.end.toLocalTime(),
                                languageOf(context));
}

// The modal takes the footer button, while the veil is what gets dismissed and handed back to the
// caller.
struct Shown {
    ui::AppModal *modal;
    ui::DialogVeil *veil;
};

// The modal's close callback needs the veil, yet the veil exists only once showOver has run. A
// shared slot bridges this: the callback gets it while it is still empty, and it is filled right
// after.
Shown showMediumModal(QWidget *window, QWidget *body, const QString &name, const QString &title,
                      std::optional<QString> subtitle, int maxHeight)
{
    ui::AppModal::Options options;
    options.size = ui::ModalSize::medium;
    options.contentMax = QSize(770, maxHeight);
    options.title = title;
    options.subtitle = std::move(subtitle);
    // The QPointer inside turns null when the veil is destroyed, so a close that comes later does
    // nothing.
    auto veil = std::make_shared<QPointer<ui::DialogVeil>>();
    auto *modal = new ui::AppModal(options, body, [veil] {
        if (*veil)
            (*veil)->dismiss();
    });
    *veil = modal->showOver(window);
    (*veil)->setObjectName(name);
    return {modal, *veil};
}

ui::PriorityButton *largePrimary(const QString &name, QString label, QWidget *parent)
{
    auto *button = new ui::PriorityButton(std::move(label), ui::PriorityButtonSize::large,
                                          ui::PriorityButtonStyle::primary, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

ui::DialogVeil *showMeetingScheduledPopup(QWidget *window,
                                          const models::ScheduledMeetingResult &meeting,
                                          const MeetingLinks &links)
{
    const CreateMeetingTexts &texts = textsOf<CreateMeetingTexts>(window);
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(text(texts.timeAndDate, true, body));
    auto *when = text(rangeTextOf(meeting, window), false, body);
    when->setObjectName(u"meetingTimeRange"_s);
    row->addWidget(when, 1);
    const Shown shown = showMediumModal(window, body, u"meetingScheduledPopup"_s,
                                        texts.meetingScheduled, meeting.title, 350);
    auto *copy = largePrimary(u"copyMeetingLink"_s, texts.copyLink, shown.modal);
    // The links and the notice are copied into the callback, as the caller's references may be
    // gone by the time of the tap.
    copy->setOnTap([links, notice = texts.meetingLinkCopied] {
        if (links.copy)
            links.copy(links.participant, notice);
    });
    shown.modal->setFooter({copy});
    return shown.veil;
}

ui::DialogVeil *showBroadcastCreatedPopup(QWidget *window,
                                          const models::ScheduledMeetingResult &meeting,
                                          const MeetingLinks &links,
                                          std::function<void()> showInScheduled)
{
    const CreateMeetingTexts &texts = textsOf<CreateMeetingTexts>(window);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(text(meeting.title, false, body));
    column->addSpacing(24);
    column->addWidget(text(texts.timeAndDate, true, body));
    column->addSpacing(8);
    auto *when = text(rangeTextOf(meeting, window), false, body);
    when->setObjectName(u"meetingTimeRange"_s);
    column->addWidget(when);
    column->addSpacing(24);
    // Makes the tap handler of one row with its own copies of link and notice, so the two rows
    // differ only in the arguments given here.
    const auto copying = [links](const QString &link, const QString &notice) {
        return [links, link, notice] {
            if (links.copy)
                links.copy(link, notice);
        };
    };
    auto *participants =
        new LinkCopyRow(texts.participantLink, links.participant,
                        copying(links.participant, texts.participantLinkCopied), body);
    participants->setObjectName(u"participantLinkRow"_s);
    column->addWidget(participants);
    column->addSpacing(12);
    auto *viewers = new LinkCopyRow(texts.viewerLink, links.viewer,
                                    copying(links.viewer, texts.viewerLinkCopied), body);
    viewers->setObjectName(u"viewerLinkRow"_s);
    column->addWidget(viewers);
    column->addSpacing(24);
    column->addWidget(text(texts.broadcastHint, true, body));
    // There is no subtitle, since the meeting's title already stands in the body, and
    // QWIDGETSIZE_MAX sets no practical limit on the height.
    const Shown shown = showMediumModal(window, body, u"broadcastCreatedPopup"_s,
                                        texts.broadcastCreated, std::nullopt, QWIDGETSIZE_MAX);
    auto *show = largePrimary(u"showInScheduled"_s, texts.showInScheduled, shown.modal);
    // The handler does not own the veil: if it is already gone, the dismissal is skipped and open
    // still runs.
    show->setOnTap([veil = QPointer(shown.veil), open = std::move(showInScheduled)] {
        if (veil)
            veil->dismiss();
        if (open)
            open();
    });
    shown.modal->setFooter({show});
    return shown.veil;
}

} // namespace kelvara::meetings
