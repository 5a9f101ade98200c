/*
 * Checks the pasted text and either emits a request to open the pre-join screen or shows an error.
 * Enter and the end button both lead to check(), while each edit runs showError(false), which
 * clears the message and brings the button in step with the text. m_error is the one state kept
 * between these paths.
 */
#include "features/meeting_session/ui/prejoin/join_link_field.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/prejoin/room_link.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/text_fields.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

const QString kGoIcon = u"assets/new_icons/size24/ic_link.svg"_s;
const QString kErrorIcon = u"assets/new_icons/size24/ic_exclamation_circle.svg"_s;

} // namespace

JoinLinkField::JoinLinkField(QString mainUrl, QWidget *parent)
    : QWidget(parent)
    , m_mainUrl(std::move(mainUrl))
    , m_field(new ui::AppTextField({.keepMessageLine = true}, this))
    , m_go(new ui::SvgIconButton(kGoIcon, 24))
{
    setObjectName(u"joinLinkField"_s);
    m_field->setObjectName(u"joinLink"_s);
    m_go->setObjectName(u"joinLinkGo"_s);
    localizeText(m_field, &ui::AppTextField::setLabel, &MeetingSessionTexts::joinLinkLabel);
    m_field->addTrailing(m_go);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_field);
    m_go->setOnTap([this] { check(); });
    connect(m_field, &ui::AppTextField::submitted, this, [this] { check(); });
    connect(m_field, &ui::AppTextField::textChanged, this, [this] { showError(false); });
    // Passing the present state back in keeps a shown error up and rewrites it in the new
    // language.
    onLanguageChange(this, [this] { showError(m_error); });
    // Sets the start state: with an empty field the end button is disabled.
    showError(false);
}

void JoinLinkField::check()
{
    const QString text = m_field->text();
    // Empty text is no error by itself, so nothing is reported for it unless an error is already
    // up.
    if (text.isEmpty() && !m_error)
        return;
    const auto link = roomLinkToOpen(m_mainUrl, text);
    if (!link) {
        showError(true);
        return;
    }
    Q_EMIT openPrepareRoom(models::PrepareRoomArgs{
        std::make_shared<models::RoomConnectInfoPayload>(*link), {}, std::nullopt, nullptr});
}

void JoinLinkField::showError(bool shown)
{
    m_error = shown;
    m_field->setErrorText(shown ? std::optional(textsOf<MeetingSessionTexts>(this).joinLinkError)
                                : std::nullopt);
    m_go->setAsset(shown ? kErrorIcon : kGoIcon);
    // The button works while there is text to open or an error to show again.
    m_go->setEnabled(shown || !m_field->text().isEmpty());
}

} // namespace kelvara::room
