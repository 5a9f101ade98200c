/*
 * Shows one waiting person as a fixed-height row and reports a tap on either button through the
 * callback given at construction. show fills in the person and can be called again for another
 * one, since the buttons look up the stored identity when tapped. The row itself changes nothing
 * after a tap.
 */
#include "features/participants/ui/panel/waiting_room_row.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

WaitingRoomRow::WaitingRoomRow(std::function<void(const QString &)> accept,
                               std::function<void(const QString &)> reject, QWidget *parent)
    : QWidget(parent)
    , m_avatar(new ui::UserAvatar({}, 20, false, this))
    , m_name(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_accept(new ui::SvgIconButton(u"assets/new_icons/size24/ic_checkmark.svg"_s, 24, {}, this))
    , m_reject(new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, {}, this))
{
    m_name->setMaxLines(2);
    // The name's own width is ignored, so a long name can't widen the row; the stretch below gives
    // it what the avatar and buttons leave.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_accept->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textSuccess; });
    // The identity is read at the tap, not captured here: it is still empty during construction
    // and changes with show.
    m_accept->setOnTap([this, accept = std::move(accept)] { accept(m_identity); });
    m_reject->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textError; });
    m_reject->setOnTap([this, reject = std::move(reject)] { reject(m_identity); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_avatar);
    row->addSpacing(8);
    row->addWidget(m_name, 1, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(m_accept);
    row->addSpacing(12);
    row->addWidget(m_reject);
    setFixedHeight(kHeight);
}

void WaitingRoomRow::show(const models::ParticipantWithMeta &entry)
{
    // An entry without a participant yields an empty identity, and the callbacks would then
    // receive an empty string. For the identity "u7" the row is named "waitingRow:u7".
    m_identity = entry.participant ? entry.participant->identity : QString();
    setObjectName(u"waitingRow:"_s + m_identity);
    m_accept->setObjectName(u"acceptWaiting:"_s + m_identity);
    m_reject->setObjectName(u"rejectWaiting:"_s + m_identity);
    m_avatar->setName(entry.participantMeta.displayName);
    m_avatar->setImageUrl(entry.participantMeta.avatarUrl);
    m_name->setText(entry.participantMeta.displayName);
}

QString WaitingRoomRow::shownName() const
{
    // Read back from the label, so it is the display name of the last show.
    return m_name->text();
}

} // namespace kelvara::room
