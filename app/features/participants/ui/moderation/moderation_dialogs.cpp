/*
 * Asks a moderator to confirm an action on one participant, in a fixed-width dialog over the
 * host's window. The two free functions fill in the texts, create the question and open it; the
 * buttons and the barrier's dismissal then all end in answer(), which reports the result once and
 * takes the dialog down. An assignment hands the caller all three outcomes, while a block reduces
 * them to running its action or not.
 */
#include "features/participants/ui/moderation/moderation_dialogs.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/dialogs/adaptive_modal.h"
#include "ui_kit/dialogs/desktop_dialog_frame.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// Also the width at which sizeHint() measures the height, so the two must stay equal.
constexpr int kQuestionWidth = 440;

QWidget *line()
{
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    // A plain child QWidget paints no background unless asked to, and the palette colour below
    // would not show.
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, ui::appUiColorsOf(rule).divider);
    rule->setPalette(palette);
    return rule;
}

ui::KitLabel *label(const QString &text, ui::KitLabel::StyleOf style, ui::KitLabel::ColourOf colour,
                    const QString &name)
{
    auto *shown = new ui::KitLabel(text, std::move(style), std::move(colour));
    shown->setObjectName(name);
    return shown;
}

QWidget *participantRow(const models::ParticipantMeta &participant, const QString &secondLine)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *avatar = new ui::UserAvatar(participant.displayName, 20);
    avatar->setImageUrl(participant.avatarUrl);
    layout->addWidget(avatar);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(label(
        participant.displayName, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, u"questionName"_s));
    // The test is for null, not for empty: a null line leaves the name alone in the row, while an
    // empty one still gets its label.
    if (!secondLine.isNull())
        names->addWidget(label(
            secondLine, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; },
            u"questionSecondLine"_s));
    layout->addLayout(names, 1);
    return row;
}

} // namespace

ModerationQuestion::ModerationQuestion(const models::ParticipantMeta &participant,
                                       const Texts &texts,
                                       std::function<void(std::optional<bool>)> answered)
    : m_answered(std::move(answered))
    , m_confirm(new ui::PriorityButton(texts.confirm, ui::PriorityButtonSize::medium,
                                       ui::PriorityButtonStyle::primary))
    , m_cancel(new ui::PriorityButton(texts.cancel, ui::PriorityButtonSize::medium,
                                      ui::PriorityButtonStyle::secondary))
    , m_body(new QWidget)
{
    // The parts are made without parents and are adopted through the layouts. m_body is kept as a
    // member because sizeHint() measures it.
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(label(
        texts.title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, u"questionTitle"_s));
    column->addWidget(line());
    column->addWidget(participantRow(participant, texts.secondLine));
    column->addWidget(label(
        texts.text, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, u"questionText"_s));
    m_confirm->setObjectName(u"confirm"_s);
    m_confirm->setIconAsset(texts.confirmIcon);
    m_confirm->setButtonWidth(-1);
    m_confirm->setOnTap([this] { answer(true); });
    m_cancel->setObjectName(u"cancel"_s);
    m_cancel->setButtonWidth(-1);
    m_cancel->setOnTap([this] { answer(false); });
    column->addWidget(m_confirm);
    column->addWidget(m_cancel);
    auto *frame = new ui::DesktopDialogFrame(m_body, ui::appUiColorsOf(this).cardBackground, 8);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    setFixedWidth(kQuestionWidth);
}

// The texts wrap, so the height follows from the width: the body is asked how tall it is at 440,
// and that becomes the hint.
QSize ModerationQuestion::sizeHint() const
{
    return {kQuestionWidth, m_body->heightForWidth(kQuestionWidth)};
}

// The veil is kept so that a button can take the dialog down; a dismissal from the barrier arrives
// as an answer without a value.
void ModerationQuestion::open(QWidget *host)
{
    m_veil = ui::showAdaptiveModal(host, this, [this] { answer(std::nullopt); });
}

void ModerationQuestion::answer(std::optional<bool> answer)
{
    if (!m_answered)
        return;
    // The handler is moved out before it runs, so a second answer finds it empty and returns
    // above. After "Cancel", for example, answer(false) reports and then dismisses the veil;
    // should that dismissal call back with no value, nothing is reported twice.
    const auto answered = std::exchange(m_answered, {});
    answered(answer);
    if (m_veil)
        m_veil->dismiss();
}

// The null second line gives a row with the name only. The handler goes in unchanged, so the
// caller has to tell true from false and from no value.
ModerationQuestion *confirmAssignModerator(QWidget *host, const models::ParticipantMeta &meta,
                                           std::function<void(std::optional<bool>)> answered)
{
    const ParticipantsTexts &shown = textsOf<ParticipantsTexts>(host);
    const ModerationQuestion::Texts texts{shown.assignModeratorTitle,
                                          QString(),
                                          shown.assignModeratorText,
                                          shown.assignModerator,
                                          u"assets/new_icons/size24/ic_person_badge_up.svg"_s,
                                          shown.cancel};
    auto *dialog = new ModerationQuestion(meta, texts, std::move(answered));
    dialog->setObjectName(u"assignModeratorDialog"_s);
    dialog->open(host);
    return dialog;
}

ModerationQuestion *confirmBlockParticipant(QWidget *host, const models::ParticipantMeta &meta,
                                            std::function<void()> confirm)
{
    const ParticipantsTexts &shown = textsOf<ParticipantsTexts>(host);
    const ModerationQuestion::Texts texts{shown.blockUserTitle,
                                          // The line stays, empty, without an e-mail.
                                          meta.email.isNull() ? u""_s : meta.email,
                                          shown.blockUserText, shown.block,
                                          u"assets/new_icons/size24/ic_block.svg"_s, shown.cancel};
    // Only true runs the action: false from "Cancel" and no value from a dismissal both come out
    // of value_or(false) as false.
    auto *dialog = new ModerationQuestion(meta, texts, [confirm = std::move(confirm)](auto answer) {
        if (answer.value_or(false) && confirm)
            confirm();
    });
    dialog->setObjectName(u"blockParticipantDialog"_s);
    dialog->open(host);
    return dialog;
}

} // namespace kelvara::room
