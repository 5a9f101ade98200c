/*
 * Turns a PrepareFormView into the pre-join column. show() stores the new view, then rewrites the
 * texts and updates the button every time, but builds the consent box and the countdown anew only
 * when needed, since both take their value at construction. Each of these two sits in a row of its
 * own that is hidden while it has nothing to show. Taps and the countdown's end go out through
 * Actions; the form changes no view value itself, and a new one comes with the next show().
 */
#include "features/meeting_session/ui/prejoin/prepare_room_form.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/prejoin/meeting_countdown.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// topGap is a margin inside the row, not spacing in the column, so a hidden row takes its gap away
// with it.
QWidget *makeRow(int topGap, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, topGap, 0, 0);
    column->setSpacing(0);
    row->hide();
    return row;
}

void dropLater(QWidget *widget)
{
    if (!widget)
        return;
    widget->setObjectName({}); // no longer the one shown
    widget->hide();
    // Deletion waits for the event loop, so a widget may be dropped from within its own callback.
    widget->deleteLater();
}

} // namespace

PrepareRoomForm::PrepareRoomForm(QWidget *nameField, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_heading(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium24; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_subtitle(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this))
    , m_consentRow(makeRow(12, this))
    , m_countdownRow(makeRow(0, this))
    , m_connect(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                       ui::PriorityButtonStyle::primary, this))
{
    setObjectName(u"prepareRoomForm"_s);
    setFixedWidth(428);
    // This gap goes below the countdown, to part it from the button only while the row is shown.
    m_countdownRow->layout()->setContentsMargins(0, 0, 0, 24);
    m_heading->setObjectName(u"heading"_s);
    m_subtitle->setObjectName(u"subtitle"_s);
    m_connect->setObjectName(u"connect"_s);
    m_connect->setButtonWidth(-1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_heading);
    column->addSpacing(4);
    column->addWidget(m_subtitle);
    column->addSpacing(24);
    column->addWidget(nameField);
    column->addWidget(m_consentRow);
    column->addSpacing(32);
    column->addWidget(m_countdownRow);
    column->addWidget(m_connect);
    // The consent text is given when its box is made, so the box is made anew; the countdown has
    // its own language handler.
    onLanguageChange(this, [this] {
        applyTexts();
        if (m_consent)
            showConsent();
    });
}

// This name hides QWidget::show() and does not itself make the form visible.
void PrepareRoomForm::show(const PrepareFormView &view)
{
    // m_view is replaced first because the helpers below read it; before serves only the
    // comparisons.
    const PrepareFormView before = std::exchange(m_view, view);
    applyTexts();
    if (!m_consent || before.consentRequired != view.consentRequired ||
        before.consentGiven != view.consentGiven)
        showConsent();
    // An unchanged startsAt keeps the present countdown. Making a new one on each call would also
    // report the end again for a moment already past.
    if (before.startsAt != view.startsAt || (view.startsAt && !m_countdown))
        showCountdown();
    // Without a tap the button is drawn disabled.
    m_connect->setOnTap(view.connectEnabled && !view.waiting ? m_actions.connect
                                                             : std::function<void()>());
    m_connect->setBusyState(view.connecting || view.waiting);
}

QSize PrepareRoomForm::sizeHint() const
{
    // The texts wrap at the fixed width, so the height is the one for that width.
    return {width(), layout()->heightForWidth(width())};
}

void PrepareRoomForm::applyTexts()
{
    const auto &texts = textsOf<MeetingSessionTexts>(this);
    // waiting goes first: in the waiting room broadcast and meetingTitle have no effect on the
    // texts.
    if (m_view.waiting) {
        m_heading->setText(texts.inWaitingRoom);
        m_subtitle->setText(texts.waitingRoomExplanation);
    } else {
        m_heading->setText(m_view.broadcast ? texts.joinBroadcast : texts.joinMeeting);
        m_subtitle->setText(m_view.meetingTitle);
    }
    m_connect->setLabel(texts.connect);
}

void PrepareRoomForm::showConsent()
{
    // The checkbox shows one value: a new value makes a new box. The old one may be the one
    // being tapped, so it goes later.
    dropLater(std::exchange(m_consent, nullptr));
    m_consentRow->setVisible(m_view.consentRequired);
    if (!m_view.consentRequired)
        return;
    m_consent = new ui::ConsentCheckboxRow(
        m_view.consentGiven, textsOf<MeetingSessionTexts>(this).analyticsConsent, m_consentRow);
    m_consent->setObjectName(u"analyticsConsent"_s);
    m_consent->setOnToggle(m_actions.toggleConsent);
    m_consentRow->layout()->addWidget(m_consent);
    m_consent->show();
}

void PrepareRoomForm::showCountdown()
{
    dropLater(std::exchange(m_countdown, nullptr));
    m_countdownRow->setVisible(m_view.startsAt.has_value());
    if (!m_view.startsAt)
        return;
    m_countdown = new MeetingCountdown(
        *m_view.startsAt,
        [this] {
            // Calling an empty std::function throws, so this check is what lets the action be left
            // unset.
            if (m_actions.countdownEnded)
                m_actions.countdownEnded();
        },
        m_countdownRow);
    m_countdown->setObjectName(u"countdown"_s);
    m_countdownRow->layout()->addWidget(m_countdown);
    m_countdown->show();
}

} // namespace kelvara::room
