/*
 * Shows small question cards over the meeting and hands the user's choice to a callback. The base
 * class draws the card, and its buttons call accept() or reject(); both end in done(), which
 * closes the dialog and then gives the answer. The derived dialogs choose their window behaviour
 * and fill in the texts through setContent in their constructors.
 */
#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/minute_countdown_text.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using platform::media::TrackSource;

// Made without a label; setContent supplies it.
ui::PriorityButton *promptButton(ui::PriorityButtonStyle style, QWidget *parent)
{
    auto *button = new ui::PriorityButton({}, ui::PriorityButtonSize::small, style, parent);
    button->setButtonWidth(-1);
    return button;
}

// Sources other than the microphone and the camera have no request text and give an empty message.
QString requestText(TrackSource source, const QObject *context)
{
    switch (source) {
    case TrackSource::Microphone:
        return textsOf<MeetingScreenTexts>(context).microphoneRequest;
    case TrackSource::Camera:
        return textsOf<MeetingScreenTexts>(context).cameraRequest;
    default:
        return {};
    }
}

} // namespace

MeetingPromptDialog::MeetingPromptDialog(QWidget *parent, std::function<void(bool)> answered)
    : QDialog(parent)
    , m_answered(std::move(answered))
    , m_message(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_yes(promptButton(ui::PriorityButtonStyle::primary, this))
    , m_no(promptButton(ui::PriorityButtonStyle::secondary, this))
{
    // The dialog deletes itself after closing, so a pointer to it must not be kept past the
    // answer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without this the window's corners outside the rounded card would be filled.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);
    m_message->setObjectName(u"promptMessage"_s);
    m_message->setAlignment(Qt::AlignCenter);
    m_yes->setOnTap([this] { accept(); });
    m_no->setOnTap([this] { reject(); });
}

// To be called once per dialog, as it installs the layout and a widget takes just one. A middle
// widget sits 8 below the message and 24 above the buttons; without one the gap is 12.
void MeetingPromptDialog::setContent(const QString &message, QWidget *middle, const QString &yes,
                                     const QString &no)
{
    m_message->setText(message);
    m_yes->setLabel(yes);
    m_no->setLabel(no);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(0);
    column->addWidget(m_message);
    if (middle) {
        column->addSpacing(8);
        column->addWidget(middle);
    }
    column->addSpacing(middle ? 24 : 12);
    column->addWidget(m_yes);
    column->addSpacing(16);
    column->addWidget(m_no);
}

QString MeetingPromptDialog::message() const
{
    return m_message->text();
}

void MeetingPromptDialog::done(int result)
{
    // Closes first, so the callback runs with the prompt already hidden. The deletion is deferred,
    // so the members can still be read here. Taking the callback out leaves it empty, and a second
    // call to done() answers nothing.
    QDialog::done(result);
    if (auto answered = std::exchange(m_answered, {}))
        answered(result == QDialog::Accepted);
}

void MeetingPromptDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto colours = ui::appUiColorsOf(this);
    QPainterPath card;
    // The half-pixel inset centres the 1 px outline on whole pixels, so it stays sharp and is not
    // cut at the edge.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(card, colours.cardBackground);
    painter.setPen(QPen(colours.outlineNeutral, 1));
    painter.drawPath(card);
}

RecordingEndsDialog::RecordingEndsDialog(QWidget *page, std::function<void(bool)> answered)
    : MeetingPromptDialog(page, std::move(answered))
    , m_countdown(new MinuteCountdownText([this] { accept(); }, this))
{
    setObjectName(u"recordingEndsDialog"_s);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    setContent(texts.recordingEndsIn, m_countdown, texts.finishRecordingNow,
               texts.continueRecording);
    yesButton()->setObjectName(u"finishRecording"_s);
    noButton()->setObjectName(u"continueRecording"_s);
}

// A closed prompt's minute no longer runs.
void RecordingEndsDialog::done(int result)
{
    // Buttons, a close and the countdown's own accept() all arrive here, so stop() can also be
    // called from inside the countdown's callback.
    m_countdown->stop();
    MeetingPromptDialog::done(result);
}

TurnOnDeviceRequestDialog::TurnOnDeviceRequestDialog(QWidget *page, TrackSource source,
                                                     std::function<void(bool)> answered)
    : MeetingPromptDialog(page, std::move(answered))
{
    setObjectName(u"turnOnDeviceDialog"_s);
    // A popup: nothing dims the meeting, and a press outside closes it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setContent(requestText(source, this), nullptr, textsOf<MeetingScreenTexts>(this).turnOn,
               textsOf<MeetingScreenTexts>(this).refuse);
    yesButton()->setObjectName(u"turnOnDevice"_s);
    noButton()->setObjectName(u"refuseDevice"_s);
    // A popup is placed in screen coordinates, hence the mapping: with the window's content at
    // (100, 50) the card opens at (116, 122).
    move(page->window()->mapToGlobal(kOffset));
}

} // namespace kelvara::room
