/*
 * Asks a yes-or-no question over the meeting and hands the answer to a callback. Both buttons,
 * Escape and closing the window end in done, which reports true just for Accepted.
 * askToRemoveGuests fills the dialog with its texts and opens it without blocking, and
 * confirmRemovingGuests wraps that in a function which sends the privacy change to the meeting
 * after a yes.
 */
#include "features/room/ui/meeting_prompts.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/priority_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

MeetingQuestion::MeetingQuestion(QWidget *parent, std::function<void(bool)> answered)
    : QDialog(parent)
    , m_answered(std::move(answered))
    , m_title(new QLabel(this))
    , m_message(new QLabel(this))
    , m_yes(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                   ui::PriorityButtonStyle::primary, this))
    , m_no(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                  ui::PriorityButtonStyle::secondary, this))
{
    // The dialog deletes itself once closed, so the pointer askToRemoveGuests returns is good just
    // until the answer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    m_title->setObjectName(u"questionTitle"_s);
    m_message->setObjectName(u"questionMessage"_s);
    m_message->setWordWrap(true);
    m_yes->setObjectName(u"yes"_s);
    m_no->setObjectName(u"no"_s);
    m_yes->setOnTap([this] { accept(); });
    m_no->setOnTap([this] { reject(); });
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addWidget(m_message);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);
}

void MeetingQuestion::setTexts(const QString &title, const QString &yesLabel,
                               const QString &noLabel)
{
    m_title->setText(title);
    m_yes->setLabel(yesLabel);
    m_no->setLabel(noLabel);
}

void MeetingQuestion::setMessage(const QString &message)
{
    m_message->setText(message);
}

void MeetingQuestion::done(int result)
{
    QDialog::done(result);
    // The callback is moved out of the member before it runs, so a second done, even one made from
    // inside the callback, finds it empty and answers nothing. Continue gives accept, done(1) and
    // true; Escape gives reject, done(0) and false.
    if (auto answered = std::exchange(m_answered, {}))
        answered(result == QDialog::Accepted);
}

MeetingQuestion *askToRemoveGuests(QWidget *parent, std::function<void(bool)> answered)
{
    auto *question = new MeetingQuestion(parent, std::move(answered));
    question->setObjectName(u"removeGuestsQuestion"_s);
    question->setTexts(
        localized(parent, u"Участники покинут встречу"_s, u"Participants will leave the meeting"_s),
        localized(parent, u"Продолжить"_s, u"Continue"_s),
        localized(parent, u"Отменить"_s, u"Cancel"_s));
    question->setMessage(localized(
        parent,
        u"При изменении типа встречи на «Только авторизованные пользователи» неавторизованные "
        u"участники покинут звонок.\nХотите продолжить? Попросите участников авторизоваться для "
        u"возвращения на встречу"_s,
        u"When changing the meeting type to \"Authorized Users Only\" unauthorized participants "
        u"will be removed from the call. \nDo you want to continue? Please ask participants to "
        u"log in to return to the meeting"_s));
    question->open();
    return question;
}

std::function<void(models::RoomPrivacy)> confirmRemovingGuests(QWidget *page,
                                                               MeetingRoomHolder &meeting)
{
    // The page is held weakly, and a call after its end does nothing. The meeting is a plain
    // pointer, so the holder must outlive this function and the question it opens.
    return [page = QPointer<QWidget>(page), meeting = &meeting](models::RoomPrivacy privacy) {
        if (!page)
            return;
        askToRemoveGuests(page, [meeting, privacy](bool yes) {
            if (yes)
                meeting->add(models::RoomPrivacyChangeEvent{true, privacy, false});
        });
    };
}

} // namespace kelvara::room
