#include "features/participants/ui/moderation/participant_confirm_dialogs.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kPadding = 24;

ui::PriorityButton *fullWidthButton(QWidget *parent, const QString &ru, const QString &en,
                                    ui::PriorityButtonStyle style, const QString &name)
{
    auto *button =
        localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::small, style, parent),
                     &ui::PriorityButton::setLabel, ru, en);
    button->setButtonWidth(-1);
    button->setObjectName(name);
    return button;
}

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
    onLanguageChange(m_question, [this, texts, name] {
        m_question->setText(localized(this, texts.prefixRu, texts.prefixEn) + name +
                            localized(this, texts.suffixRu, texts.suffixEn));
        updateGeometry();
    });
    m_confirm = fullWidthButton(this, texts.confirmRu, texts.confirmEn,
                                ui::PriorityButtonStyle::primary, u"confirm"_s);
    m_confirm->setOnTap([this] { close(true); });
    m_keep = fullWidthButton(this, texts.keepRu, texts.keepEn, ui::PriorityButtonStyle::secondary,
                             u"keep"_s);
    m_keep->setOnTap([this] { close(false); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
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
    auto *veil = ui::DialogVeil::show(host, dialog, [dialog] { dialog->dismiss(); });
    veil->installEventFilter(dialog); // a tap on the veil outside the card dismisses
    return dialog;
}

QString ParticipantConfirmDialog::question() const
{
    return m_question->text();
}

QSize ParticipantConfirmDialog::sizeHint() const
{
    return {kWidth, layout()->totalHeightForWidth(kWidth)};
}

void ParticipantConfirmDialog::dismiss()
{
    close(false);
}

void ParticipantConfirmDialog::close(bool confirm)
{
    if (!m_confirmed)
        return; // answered already
    const auto confirmed = std::exchange(m_confirmed, {});
    if (auto *veil = qobject_cast<ui::DialogVeil *>(parentWidget()))
        veil->dismiss();
    else
        deleteLater();
    if (confirm)
        confirmed();
}

bool ParticipantConfirmDialog::eventFilter(QObject *watched, QEvent *event)
{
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
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

ParticipantConfirmDialog *openBanParticipantDialog(QWidget *host, const QString &name,
                                                   std::function<void()> confirmed)
{
    return openNamed(host, u"banParticipantDialog"_s,
                     {u"Хотите заблокировать "_s, u"Do you want to ban "_s, u"?"_s, u"?"_s,
                      u"Заблокировать"_s, u"Ban"_s, u"Оставить"_s, u"Keep"_s},
                     name, std::move(confirmed));
}

ParticipantConfirmDialog *openRemoveParticipantDialog(QWidget *host, const QString &name,
                                                      std::function<void()> confirmed)
{
    return openNamed(host, u"removeParticipantDialog"_s,
                     {u"Хотите удалить "_s, u"Do you want to remove "_s,
                      u" из списка участников?"_s, u" from the participant list?"_s, u"Удалить"_s,
                      u"Delete"_s, u"Оставить"_s, u"Keep"_s},
                     name, std::move(confirmed));
}

ParticipantConfirmDialog *openUnbanParticipantDialog(QWidget *host, const QString &name,
                                                     std::function<void()> confirmed)
{
    return openNamed(host, u"unbanParticipantDialog"_s,
                     {u"Хотите разблокировать "_s, u"Do you want to unban "_s, u"?"_s, u"?"_s,
                      u"Да"_s, u"Yes"_s, u"Нет"_s, u"No"_s},
                     name, std::move(confirmed));
}

} // namespace kelvara::room
