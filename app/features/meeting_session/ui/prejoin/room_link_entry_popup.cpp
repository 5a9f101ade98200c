/*
 * Stacks two pages: the link form, which stays for the popup's whole life, and a sign-in question
 * created when the form reports that one is needed. A found room is passed straight on as the
 * popup's own signal. The question either emits `signInChosen` with the meeting it was asked about
 * or is closed, which returns to the form with its text intact.
 */
#include "features/meeting_session/ui/prejoin/room_link_entry_popup.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/prejoin/room_link_entry_dialog.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QPropertyAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// These names identify the pages as well: currentPageName() returns them, and askToSignIn()
// compares against the second.
const QString kFormPage = u"RoomLinkEntryDialog"_s;
const QString kSignInPage = u"ZQAuthRequiredDialog"_s;
constexpr int kSignInFadeMs = 100;

// The label is left empty for the caller to bind to a localized text.
ui::PriorityButton *wideButton(const QString &name, ui::PriorityButtonStyle style, QWidget *parent)
{
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::large, style, parent);
    button->setObjectName(name);
    button->setButtonWidth(-1);
    return button;
}

// The question for a meeting of marketplace users: "Log in" answers yes, the cross and "Close"
// go back to the form.
QWidget *signInQuestion(const std::function<void()> &onLogIn, const std::function<void()> &onClose)
{
    // Created without a parent; adding it to the popup's stacked layout gives it one.
    auto *page = new QWidget;
    page->setObjectName(kSignInPage);
    auto *title = localizeText(
        new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandMedium28; },
            [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, page),
        &ui::KitLabel::setText, &MeetingSessionTexts::privateMeetingTitle);
    title->setObjectName(u"signInQuestionTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    auto *cross = new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, {}, page);
    cross->setObjectName(u"signInQuestionCross"_s);
    auto *text =
        localizeText(new ui::KitLabel(
                         {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
                         [](const QWidget *w) { return ui::appColorsOf(w).textSecondary; }, page),
                     &ui::KitLabel::setText, &MeetingSessionTexts::privateMeetingText);
    text->setObjectName(u"signInQuestionText"_s);
    text->setAlignment(Qt::AlignCenter);
    auto *logIn =
        localizeText(wideButton(u"signInQuestionLogIn"_s, ui::PriorityButtonStyle::primary, page),
                     &ui::PriorityButton::setLabel, &MeetingSessionTexts::logIn);
    auto *close =
        localizeText(wideButton(u"signInQuestionClose"_s, ui::PriorityButtonStyle::secondary, page),
                     &ui::PriorityButton::setLabel, &ui::KitTexts::close);
    logIn->setOnTap(onLogIn);
    close->setOnTap(onClose);
    cross->setOnTap(onClose);

    auto *header = new QGridLayout;
    // The title spans all three columns and the cross shares the last one, so the title stays
    // centred on the full width. The cross is created after the title and therefore lies above it
    // where they overlap.
    header->addWidget(title, 0, 0, 1, 3);
    header->addWidget(cross, 0, 2, Qt::AlignRight | Qt::AlignTop);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(4);
    column->addWidget(text);
    column->addSpacing(32);
    column->addWidget(logIn);
    column->addSpacing(16);
    column->addWidget(close);
    return page;
}

void fadeIn(QWidget *page)
{
    // Effect and animation are both children of the page, so closing the question in mid-fade
    // destroys them with it.
    auto *opacity = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(opacity);
    auto *fade = new QPropertyAnimation(opacity, "opacity", page);
    fade->setDuration(kSignInFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Without the effect once shown: it would keep drawing the page through an offscreen copy.
    QObject::connect(fade, &QPropertyAnimation::finished, page,
                     [page] { page->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The form is created without a parent and adopted by the stacked layout when added.
RoomLinkEntryPopup::RoomLinkEntryPopup(std::shared_ptr<RoomLinkEntryBloc> bloc, QString mainUrl,
                                       QWidget *parent)
    : QWidget(parent)
    , m_form(new RoomLinkEntryDialog(std::move(bloc), std::move(mainUrl)))
    , m_pages(new QStackedLayout(this))
{
    setObjectName(u"roomLinkEntryPopup"_s);
    m_form->setObjectName(kFormPage);
    m_pages->addWidget(m_form);
    connect(m_form, &RoomLinkEntryDialog::roomFound, this, &RoomLinkEntryPopup::roomFound);
    connect(m_form, &RoomLinkEntryDialog::signInNeeded, this, &RoomLinkEntryPopup::askToSignIn);
}

QString RoomLinkEntryPopup::currentPageName() const
{
    // Relies on the stack never being empty, which holds because the form is added in the
    // constructor and never removed.
    return m_pages->currentWidget()->objectName();
}

void RoomLinkEntryPopup::askToSignIn(const models::room_link_entry_effect::NeedAuthorize &room)
{
    // A repeated answer while the question is open doesn't stack a second page, and without a
    // payload there would be no meeting to sign in for.
    if (currentPageName() == kSignInPage || !room.roomConnectInfoPayload)
        return;
    // Copied by value because the user may answer long after the effect that `room` refers to is
    // gone.
    const models::RoomConnectInfoPayload link = *room.roomConnectInfoPayload;
    QWidget *page =
        signInQuestion([this, link] { Q_EMIT signInChosen(link); }, [this] { closeTopPage(); });
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
    fadeIn(page);
}

void RoomLinkEntryPopup::closeTopPage()
{
    QWidget *top = m_pages->currentWidget();
    // The form is the bottom page and must stay, so closing does nothing when it is on top.
    if (top == m_form)
        return;
    // The form is made current before the question is taken out, so the popup goes directly back
    // to it.
    m_pages->setCurrentWidget(m_form);
    m_pages->removeWidget(top);
    // Removing a widget from a layout doesn't delete it. Deletion is deferred because this runs
    // inside a tap handler of a button on that very page.
    top->deleteLater();
}

} // namespace kelvara::room
