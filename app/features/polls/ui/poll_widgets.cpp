#include "features/polls/ui/poll_widgets.h"

#include "core/texts/localization_scope.h"
#include "core/texts/plural_texts.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::polls {

ui::KitLabel *pollLabel(const QString &text, LabelLook look, const QString &name)
{
    auto *label = new ui::KitLabel(
        text,
        [look](const QWidget *w) {
            const auto &styles = ui::appTextStylesOf(w);
            switch (look) {
            case LabelLook::heading:
                return styles.medium20;
            case LabelLook::title:
                return styles.medium16;
            case LabelLook::body:
                return styles.regular16;
            case LabelLook::secondary:
                break;
            }
            return styles.regular14;
        },
        [look](const QWidget *w) {
            return look == LabelLook::secondary ? ui::appUiColorsOf(w).textSecondary
                                                : ui::appUiColorsOf(w).textPrimary;
        });
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

ui::PriorityButton *pollButton(const QString &label, ui::PriorityButtonStyle style,
                               const QString &name, std::function<void()> onTap)
{
    auto *button = new ui::PriorityButton(label, ui::PriorityButtonSize::large, style);
    button->setObjectName(name);
    button->setButtonWidth(-1);
    button->setOnTap(std::move(onTap));
    return button;
}

void discard(QWidget *view)
{
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

bool isPollModerator(const models::ParticipantMeta &meta)
{
    return models::holdsModifyPermissions(meta.permissions) &&
           models::holdsModerateRoom(meta.permissions);
}

QString answersCountText(const QWidget *context, int count)
{
    const Language language = languageOf(context);
    return pluralText(pluralTextsOf(language).answersCount, language, count);
}

QString votedCountText(const QWidget *context, int count)
{
    const Language language = languageOf(context);
    return pluralText(pluralTextsOf(language).votedCount, language, count);
}

QWidget *makeAnswerResultRow(const models::PollAnswerEntity &answer)
{
    auto *row = new QWidget;
    row->setObjectName(u"answerResult"_s);
    row->setProperty("answerId", answer.id);
    const bool chosen = answer.isSelected;
    const auto colour = [chosen](const QWidget *w) {
        return chosen ? ui::appUiColorsOf(w).textLink : ui::appUiColorsOf(w).textPrimary;
    };
    const auto style = [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; };
    auto *text = new ui::KitLabel(answer.text, style, colour);
    text->setObjectName(u"answerText"_s);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *count = new ui::KitLabel({}, style, colour);
    count->setObjectName(u"answerVotes"_s);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setFixedWidth(79);
    count->setProperty("votes", answer.votes);
    onLanguageChange(count, [count] {
        count->setText(answersCountText(count, count->property("votes").toInt()));
    });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(text, 1);
    layout->addWidget(count);
    return row;
}

void showAnswerVotes(QWidget *row, int votes)
{
    auto *count = row->findChild<ui::KitLabel *>(u"answerVotes"_s);
    if (!count || count->property("votes").toInt() == votes)
        return;
    count->setProperty("votes", votes);
    count->setText(answersCountText(count, votes));
}

} // namespace kelvara::polls
