/*
 * Lays out a close button and a title above a replaceable body on a rounded background. The close
 * button only calls the callback it was given; the panel does not hide itself. An empty widget
 * holds the body's place until setBody swaps in the real view.
 */
#include "features/meeting_screen/ui/panels/support_chat_panel.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SupportChatPanel::SupportChatPanel(std::function<void()> close, QWidget *parent)
    : QWidget(parent)
    , m_body(new QWidget(this))
{
    setObjectName(u"supportChatPanel"_s);
    m_body->setObjectName(u"supportChatBody"_s);
    auto *closeButton =
        new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, {}, this);
    closeButton->setObjectName(u"closeSupportChat"_s);
    closeButton->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    closeButton->setOnTap(std::move(close));
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
    title->setObjectName(u"supportChatTitle"_s);
    localizeText(title, &ui::KitLabel::setText, &MeetingScreenTexts::onlineSupport);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(closeButton);
    header->addWidget(title, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addLayout(header);
    column->addWidget(m_body, 1);
}

// The new body takes over the old one's place in the column, stretch included, so it fills the
// height below the header. The old body is deleted only after it has left the layout, and m_body
// then names the new one, so a later call can replace that in turn.
void SupportChatPanel::setBody(QWidget *body)
{
    delete layout()->replaceWidget(m_body, body); // the old widget's item is ours to free
    delete m_body;
    m_body = body;
}

void SupportChatPanel::paintEvent(QPaintEvent *)
{
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
