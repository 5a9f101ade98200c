/*
 * Lays out the panel that passes a meeting on and connects its controls to the services it was
 * given. The room id serves as the meeting code, which is copied here along with its notice text;
 * copying the link is left wholly to the copyLink service, while the messenger buttons send the
 * panel's own link. Each service is tested when its control is tapped, so a control whose service
 * is empty still shows but does nothing.
 */
#include "features/meetings/ui/meeting_share_panel.h"

#include "base/state/detach.h"
#include "core/texts/texts_table.h"
#include "features/meetings/domain/messenger_share.h"
#include "features/meetings/domain/unique_links_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

MeetingSharePanel::MeetingSharePanel(const QString &title, QString roomId, QString link,
                                     Services services, QWidget *parent)
    : QWidget(parent)
    , m_roomId(std::move(roomId))
    , m_link(std::move(link))
    , m_services(std::move(services))
{
    auto *heading = new ui::KitLabel(
        title, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    heading->setObjectName(u"sharePanelTitle"_s);
    auto *code = new ui::AppTextField({.readOnly = true});
    code->setObjectName(u"sharePanelCode"_s);
    localizeText(code, &ui::AppTextField::setLabel, &UniqueLinksTexts::meetingCode);
    code->setText(m_roomId);
    // The field is read only, so a tap on it is free to copy the code, the same as a tap on the
    // icon inside it.
    code->setOnTap([this] { copyCode(); });
    auto *copyCodeIcon = new ui::SvgIconButton(u"assets/new_icons/size20/ic_copy.svg"_s, 20);
    copyCodeIcon->setObjectName(u"sharePanelCopyCode"_s);
    copyCodeIcon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    copyCodeIcon->setOnTap([this] { copyCode(); });
    code->addTrailing(copyCodeIcon);
    auto *copyLink = new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                            ui::PriorityButtonStyle::primary);
    copyLink->setObjectName(u"sharePanelCopyLink"_s);
    copyLink->setButtonWidth(-1);
    localizeText(copyLink, &ui::PriorityButton::setLabel, &UniqueLinksTexts::copyLink);
    copyLink->setOnTap([this] {
        if (m_services.copyLink)
            m_services.copyLink(this);
    });
    // Makes an icon button for one messenger. The handler captures the messenger by value, since
    // the parameter is gone by the time of a tap, and reads the link from the panel. The sharing
    // is handed to detach, so the tap does not wait for its result.
    const auto messengerButton = [this](const QString &name, const QString &asset,
                                        Messenger messenger) {
        auto *button = ui::PriorityButton::iconOnly(asset, ui::PriorityButtonSize::medium,
                                                    ui::PriorityButtonStyle::secondary);
        button->setObjectName(name);
        button->setOnTap([this, messenger] {
            if (m_services.launcher)
                detach(shareToMessenger(m_services.launcher, messenger, m_link),
                       u"Sharing to a messenger"_s);
        });
        return button;
    };
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The stretch of 1 gives this button the width the two messenger buttons leave over.
    actions->addWidget(copyLink, 1);
    actions->addWidget(messengerButton(
        u"shareTelegram"_s, u"assets/new_icons/size24/ic_telegram.svg"_s, Messenger::telegram));
    actions->addWidget(messengerButton(
        u"shareWhatsApp"_s, u"assets/new_icons/size24/ic_whatsapp.svg"_s, Messenger::whatsApp));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(heading);
    column->addWidget(code);
    column->addLayout(actions);
}

// Copies the bare room id, not the link. The notice is looked up at the tap, so it is in the
// language shown at that moment.
void MeetingSharePanel::copyCode()
{
    if (m_services.copyWithNotice)
        m_services.copyWithNotice(this, m_roomId,
                                  textsOf<UniqueLinksTexts>(this).meetingCodeCopied);
}

} // namespace kelvara::meetings
