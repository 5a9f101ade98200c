/*
 * Opens two confirmation questions over a host widget. Each opener reads its texts once, in the
 * host's language at that moment, and passes them with the callback to openQuestion, which creates
 * the dialog and returns it to the caller.
 */
#include "features/participants/ui/breakout/session_room_dialogs.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "ui_kit/dialogs/exit_question.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

ui::ExitQuestion *openQuestion(QWidget *host, const QString &name,
                               const ui::ExitQuestion::Texts &texts,
                               std::function<void(bool)> answered)
{
    auto *dialog = new ui::ExitQuestion(host, texts, std::move(answered));
    // Both dialogs are of one class, so the object name is what tells them apart in a widget
    // lookup.
    dialog->setObjectName(name);
    return dialog;
}

} // namespace

ui::ExitQuestion *openResetDistributionDialog(QWidget *host, std::function<void(bool)> answered)
{
    const ParticipantsTexts &shown = textsOf<ParticipantsTexts>(host);
    // The values are positional: question, note, confirm, keep. The empty second one means this
    // question has no note, unlike the one for closing the rooms.
    const ui::ExitQuestion::Texts texts{
        shown.resetDistributionQuestion, {}, shown.resetDistributionConfirm, shown.keep};
    return openQuestion(host, u"resetDistributionDialog"_s, texts, std::move(answered));
}

ui::ExitQuestion *openCloseSessionRoomsDialog(QWidget *host, std::function<void(bool)> answered)
{
    const ParticipantsTexts &shown = textsOf<ParticipantsTexts>(host);
    const ui::ExitQuestion::Texts texts{shown.closeSessionRoomsQuestion,
                                        shown.closeSessionRoomsNote, shown.closeSessionRoomsConfirm,
                                        shown.keep};
    return openQuestion(host, u"closeSessionRoomsDialog"_s, texts, std::move(answered));
}

} // namespace kelvara::room
