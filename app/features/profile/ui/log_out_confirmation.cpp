#include "features/profile/ui/log_out_confirmation.h"

#include "core/texts/texts_table.h"
#include "features/profile/domain/profile_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/overlay/anchored_popup.h"

#include <QPainterPath>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::profile {

LogOutConfirmation::LogOutConfirmation(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"logOutConfirmation"_s);
    ui::AppModal::Options options;
    options.size = ui::ModalSize::small;
    options.contentMax = QSize(547, QWIDGETSIZE_MAX);
    options.title = textsOf<ProfileTexts>(this).logOutQuestion;
    options.subtitle = textsOf<ProfileTexts>(this).logOutSure;
    auto *modal = new ui::AppModal(
        options, nullptr, [this] { Q_EMIT answered(std::nullopt); }, this);
    m_modal = modal;
    auto *leave = localizeText(
        new ui::PriorityButton({}, ui::PriorityButtonSize::large, ui::PriorityButtonStyle::primary),
        &ui::PriorityButton::setLabel, &ProfileTexts::leave);
    leave->setObjectName(u"leave"_s);
    leave->setOnTap([this] { Q_EMIT answered(true); });
    auto *gap = new QWidget;
    gap->setFixedWidth(12);
    auto *stay = localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                     ui::PriorityButtonStyle::secondary),
                              &ui::PriorityButton::setLabel, &ProfileTexts::changedMyMind);
    stay->setObjectName(u"stay"_s);
    stay->setOnTap([this] { Q_EMIT answered(false); });
    // Laid out on a roomy area first, so the card takes the size its texts and buttons ask for.
    modal->resize(4000, 4000);
    modal->setFooter({leave, gap, stay});
    m_cardSize = modal->cardRect().size();
}

QSize LogOutConfirmation::sizeHint() const
{
    return m_cardSize;
}

void LogOutConfirmation::resizeEvent(QResizeEvent *)
{
    // The anchored popup dims the window itself: the modal's own dimmed margin (32 px beside
    // the card, 64 above and below) lies outside this view, and the rounded corners are cut.
    m_modal->setGeometry(-32, -64, width() + 64, height() + 128);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 32, 32);
    setMask(QRegion(card.toFillPolygon().toPolygon()));
}

void askLogOut(QWidget *context, std::optional<QPointF> anchor, std::function<void()> onLeave)
{
    auto *question = new LogOutConfirmation;
    auto *popup =
        ui::AnchoredPopup::show(context, question, anchor, 0, nullptr,
                                [onLeave = std::move(onLeave)](std::optional<QVariant> answer) {
                                    if (answer && answer->toBool() && onLeave)
                                        onLeave();
                                });
    if (!popup)
        return;
    QPointer<ui::AnchoredPopup> shown(popup);
    QObject::connect(
        question, &LogOutConfirmation::answered, popup, [shown](std::optional<bool> answer) {
            if (shown)
                shown->closeWith(answer ? std::optional<QVariant>(*answer) : std::nullopt);
        });
}

} // namespace kelvara::profile
