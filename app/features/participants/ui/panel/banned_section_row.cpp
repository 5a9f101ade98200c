/*
 * Shows one banned user and turns a press on its button into a question whose confirmation calls
 * the handed-in unban with a user id. The constructor builds the widgets empty, and show() fills
 * them and can be called again to give the same row another user.
 */
#include "features/participants/ui/panel/banned_section_row.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/moderation/participant_confirm_dialogs.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/text/text_runs.h"

#include <QHBoxLayout>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::room {

BannedSectionRow::BannedSectionRow(std::function<void(const QString &)> unban, QWidget *dialogHost,
                                   QWidget *parent)
    : QWidget(parent)
    , m_avatar(new ui::UserAvatar({}, 20, false, this))
    , m_name(ui::makeHighlightedText({}, {}, 1, this))
    , m_unlock(localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                                   ui::PriorityButtonStyle::primaryInvert, this),
                            &ui::PriorityButton::setLabel, &ParticipantsTexts::unlock))
{
    m_unlock->setObjectName(u"unlock"_s);
    // The answer may come after the row went (the list changed meanwhile): the id is kept.
    m_unlock->setOnTap([this, unban = std::move(unban), host = QPointer<QWidget>(dialogHost)] {
        // The guarded pointer turns null once the host is destroyed; the press then asks nothing.
        if (!host)
            return;
        // Copies of the function and the id go into the answer, so a show() with another user
        // while the question is open can't redirect it.
        openUnbanParticipantDialog(host, m_entry.displayName,
                                   [unban, userId = m_entry.userId] { unban(userId); });
    });
    // The name's own width is ignored and the stretch below gives it what the avatar and button
    // leave, so a long name can't widen the row.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_avatar);
    row->addSpacing(16);
    row->addWidget(m_name, 1, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(m_unlock, 0, Qt::AlignVCenter);
    setFixedHeight(kHeight);
}

void BannedSectionRow::show(const models::BannedUserEntity &entry, const QString &search)
{
    m_entry = entry;
    setObjectName(u"bannedRow:"_s + entry.userId);
    m_avatar->setName(entry.displayName);
    m_avatar->setImageUrl(entry.avatarUrl);
    m_name->setRuns(ui::highlightRuns(entry.displayName, search));
}

} // namespace kelvara::room
