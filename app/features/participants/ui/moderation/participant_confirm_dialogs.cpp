/*
 * Builds a question card with two answers and shows it on a veil over the host. The three
 * functions at the end only pick texts and an object name; openNamed() passes them to
 * ParticipantConfirmDialog::open(), which puts the card on the veil and focuses the keeping
 * button. Both buttons, the veil's callback and a tap outside all end in close(). There
 * m_confirmed doubles as the "not answered yet" mark: the first answer empties it and later ones
 * return at once. The callable passed in must therefore not be empty, or the card would count as
 * answered from the start.
 */
#include "features/participants/ui/moderation/participant_confirm_dialogs.h"

#include "core/texts/texts_table.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/keyboard/focus_trap.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kPadding = 24;

// The label comes as a pointer to a text member, not as a string, so that localizeText() can fetch
// it from the table in force. The button itself starts with an empty label.
ui::PriorityButton *fullWidthButton(QWidget *parent, QString ParticipantsTexts::*label,
                                    ui::PriorityButtonStyle style, const QString &name)
{
    auto *button =
        localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::small, style, parent),
                     &ui::PriorityButton::setLabel, label);
    button->setButtonWidth(-1);
    button->setObjectName(name);
    return button;
}

// The object name is set once the card is already on its veil, so code that runs inside open()
// does not see it yet.
ParticipantConfirmDialog *openNamed(QWidget *host, const QString &objectName,
                                    const ParticipantConfirmDialog::Texts &texts,
                                    const QString &name, std::function<void()> confirmed)
{
    auto *dialog = ParticipantConfirmDialog::open(host, texts, name, std::move(confirmed));
    dialog->setObjectName(objectName);
    return dialog;
}

} // namespace

ParticipantConfirmDialog::ParticipantConfirmDialog(const Texts &texts, const QString &name,
                                                   std::function<void()> confirmed)
    : m_confirmed(std::move(confirmed))
{
    // The name goes between the fixed parts as it is: a "%1" in it stays literal.
    m_question = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandMedium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
    m_question->setObjectName(u"question"_s);
    m_question->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // texts and name are captured by value: the constructor's references may be gone when the
    // language changes later. updateGeometry() is needed because a translation of another length
    // can change the height that sizeHint() reports.
    onLanguageChange(m_question, [this, texts, name] {
        const ParticipantsTexts &shown = textsOf<ParticipantsTexts>(this);
        m_question->setText(shown.*texts.prefix + name + shown.*texts.suffix);
        updateGeometry();
    });
    m_confirm =
        fullWidthButton(this, texts.confirm, ui::PriorityButtonStyle::primary, u"confirm"_s);
    m_confirm->setOnTap([this] { close(true); });
    m_keep = fullWidthButton(this, texts.keep, ui::PriorityButtonStyle::secondary, u"keep"_s);
    m_keep->setOnTap([this] { close(false); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // With the default spacing off, the 12 px under the question and the 16 px between the buttons
    // are the whole gaps. The margins leave 360 - 2 * 24 = 312 px of width for the contents.
    column->setSpacing(0);
    column->addWidget(m_question);
    column->addSpacing(12);
    column->addWidget(m_confirm);
    column->addSpacing(16);
    column->addWidget(m_keep);
    setFixedWidth(kWidth);
    setTabOrder(m_confirm, m_keep);
}

ParticipantConfirmDialog *ParticipantConfirmDialog::open(QWidget *host, const Texts &texts,
                                                         const QString &name,
                                                         std::function<void()> confirmed)
{
    auto *dialog = new ParticipantConfirmDialog(texts, name, std::move(confirmed));
    // The veil gets dismiss() as its callback, so closing from the veil's side takes the same path
    // as the keeping button and leaves `confirmed` uncalled.
    auto *veil = ui::DialogVeil::show(host, dialog, [dialog] { dialog->dismiss(); });
    veil->installEventFilter(dialog); // a tap on the veil outside the card dismisses
    // The keyboard starts on the safe answer: Enter right away keeps the participant.
    if (auto *trap = ui::FocusTrap::topmostIn(veil->window()))
        trap->enter(dialog->m_keep);
    return dialog;
}

QString ParticipantConfirmDialog::question() const
{
    return m_question->text();
}

QSize ParticipantConfirmDialog::sizeHint() const
{
    // The height is asked for at the fixed width, so a question that needs more lines at 360 px
    // makes the card taller.
    return {kWidth, layout()->totalHeightForWidth(kWidth)};
}

void ParticipantConfirmDialog::dismiss()
{
    // A repeated call has no effect, as close() finds m_confirmed empty after the first answer.
    close(false);
}

void ParticipantConfirmDialog::close(bool confirm)
{
    if (!m_confirmed)
        return; // answered already
    // The callable moves to a local and the member is emptied before anything else runs. A second
    // press, or a callback from the veil while it is being dismissed, then stops at the check
    // above, and the callable no longer depends on the card's lifetime.
    const auto confirmed = std::exchange(m_confirmed, {});
    // A card shown by open() goes with its veil. One that was constructed directly has no veil and
    // removes itself, with deleteLater() because the call may come from the handler of one of its
    // own buttons.
    if (auto *veil = qobject_cast<ui::DialogVeil *>(parentWidget()))
        veil->dismiss();
    else
        deleteLater();
    // Runs last, after the card was told to go, and touches no member, so the callback may open
    // another dialog or remove the host's contents.
    if (confirm)
        confirmed();
}

bool ParticipantConfirmDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The release position and geometry() are both in the parent's coordinates, so they compare
    // without mapping. A card at x 100 covers 100 to 459, so a release at x 470 dismisses it. The
    // event is still passed on to the veil afterwards.
    if (watched == parent() && event->type() == QEvent::MouseButtonRelease &&
        !geometry().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        dismiss();
    return QWidget::eventFilter(watched, event);
}

void ParticipantConfirmDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &colours = ui::appUiColorsOf(this);
    p.setBrush(colours.backgroundRaised);
    p.setPen(QPen(colours.outlineNeutral, 1));
    // The 1 px pen is centred on the path; moving the path in by half a pixel keeps the whole
    // outline inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

ParticipantConfirmDialog *openBanParticipantDialog(QWidget *host, const QString &name,
                                                   std::function<void()> confirmed)
{
    // The order is prefix, suffix, confirm, keep. All four have the same type, so swapped entries
    // would still compile and show the wrong text.
    return openNamed(host, u"banParticipantDialog"_s,
                     {&ParticipantsTexts::banQuestionPrefix, &ParticipantsTexts::questionMark,
                      &ParticipantsTexts::ban, &ParticipantsTexts::keep},
                     name, std::move(confirmed));
}

ParticipantConfirmDialog *openRemoveParticipantDialog(QWidget *host, const QString &name,
                                                      std::function<void()> confirmed)
{
    return openNamed(host, u"removeParticipantDialog"_s,
                     {&ParticipantsTexts::removeQuestionPrefix,
                      &ParticipantsTexts::removeQuestionSuffix,
                      &ParticipantsTexts::removeParticipant, &ParticipantsTexts::keep},
                     name, std::move(confirmed));
}

ParticipantConfirmDialog *openUnbanParticipantDialog(QWidget *host, const QString &name,
                                                     std::function<void()> confirmed)
{
    return openNamed(host, u"unbanParticipantDialog"_s,
                     {&ParticipantsTexts::unbanQuestionPrefix, &ParticipantsTexts::questionMark,
                      &ParticipantsTexts::yes, &ParticipantsTexts::no},
                     name, std::move(confirmed));
}

} // namespace kelvara::room
