/*
 * Builds the popup menus for acting on a participant and for lifting a ban. Both openers get a
 * styled, self-deleting menu from openMenu, add their entries, connect these to the caller's
 * callback and show the menu without waiting for a choice. The choice arrives later through the
 * callback, so the returned pointer is good just until the menu closes and is deleted.
 */
#include "features/room/ui/participant_menu.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using Action = ParticipantAction;

QString textOf(const QObject *context, Action action)
{
    // Lets each case below pass two plain UTF-16 literals; the strings are built here and
    // localized picks between them.
    auto text = [context](const char16_t *russian, const char16_t *english) {
        return localized(context, QString::fromUtf16(russian), QString::fromUtf16(english));
    };
    switch (action) {
    case Action::makeModerator:
        return text(u"Сделать модератором", u"Make moderator");
    case Action::removeModerator:
        return text(u"Забрать права модератора", u"Remove moderator rights");
    case Action::makeSpeaker:
        return text(u"Сделать спикером", u"Make speaker");
    case Action::makeListener:
        return text(u"Сделать слушателем", u"Make listener");
    case Action::giveMicrophone:
        return text(u"Разрешить микрофон", u"Allow microphone");
    case Action::removeMicrophone:
        return text(u"Запретить микрофон", u"Forbid microphone");
    case Action::giveCamera:
        return text(u"Разрешить камеру", u"Allow camera");
    case Action::removeCamera:
        return text(u"Запретить камеру", u"Forbid camera");
    case Action::giveScreenShare:
        return text(u"Разрешить демонстрацию экрана", u"Allow screen sharing");
    case Action::removeScreenShare:
        return text(u"Запретить демонстрацию экрана", u"Forbid screen sharing");
    case Action::muteMicrophone:
        return text(u"Выключить микрофон", u"Turn off microphone");
    case Action::askToTurnOnMicrophone:
        return text(u"Попросить включить микрофон", u"Ask to turn on microphone");
    case Action::muteCamera:
        return text(u"Выключить камеру", u"Turn off camera");
    case Action::muteScreenShare:
        return text(u"Остановить демонстрацию экрана", u"Stop screen sharing");
    case Action::kick:
        return text(u"Удалить из встречи", u"Remove from meeting");
    case Action::ban:
        return text(u"Заблокировать", u"Ban");
    }
    // Reached for a value without a case above, which gives an entry with no text. The switch has
    // no default, so compilers that check enum switches can point out a missing action.
    return {};
}

QMenu *openMenu(QWidget *parent, const QString &name)
{
    // At most one menu of a given name stays open under a parent. Closing defers the deletion to
    // the event loop, and findChildren returns its own list, so the loop isn't disturbed.
    for (QMenu *open : parent->findChildren<QMenu *>(name, Qt::FindDirectChildrenOnly))
        open->close();
    auto *menu = new QMenu(parent);
    menu->setObjectName(name);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // In the meeting's colours and type rather than the platform's.
    const auto &colours = ui::appUiColorsOf(parent);
    // Starting from the menu's own palette keeps the roles not set here, such as the highlight.
    // The colours are read once per opening.
    QPalette palette = menu->palette();
    palette.setColor(QPalette::Window, colours.backgroundRaised);
    palette.setColor(QPalette::Base, colours.backgroundRaised);
    palette.setColor(QPalette::Button, colours.backgroundRaised);
    palette.setColor(QPalette::HighlightedText, colours.textPrimary);
    palette.setColor(QPalette::WindowText, colours.textPrimary);
    palette.setColor(QPalette::Text, colours.textPrimary);
    palette.setColor(QPalette::ButtonText, colours.textPrimary);
    menu->setPalette(palette);
    menu->setFont(ui::appTextStylesOf(parent).regular16.font(menu->font()));
    return menu;
}

} // namespace

QMenu *openParticipantMenu(QWidget *parent, const QList<ParticipantAction> &actions,
                           QPoint globalAt, const std::function<void(ParticipantAction)> &chosen)
{
    // Returns before openMenu, so a call without actions also leaves a menu that is already open
    // as it is.
    if (actions.isEmpty())
        return nullptr;
    QMenu *menu = openMenu(parent, u"participantMenu"_s);
    for (const Action action : actions) {
        QAction *item = menu->addAction(textOf(menu, action));
        const std::string_view name = values::enumName(action);
        // The object name comes from the enum and not from the label, so it stays the same in each
        // language. The view's length is passed along because a string_view need not end in a null
        // character.
        item->setObjectName(u"participantAction:"_s +
                            QString::fromLatin1(name.data(), qsizetype(name.size())));
        // The handler holds its own copy of chosen, as the caller's reference may be gone by the
        // time of the choice. chosen is called untested and must hold a function. close() follows
        // because WA_DeleteOnClose acts on closing, not on hiding.
        QObject::connect(item, &QAction::triggered, menu, [menu, chosen, action] {
            chosen(action);
            menu->close();
        });
    }
    menu->popup(globalAt);
    return menu;
}

// The menu has a name of its own, so openMenu replaces an earlier menu for a banned user but
// doesn't look for an open participant menu. unban must hold a function, as it is called without a
// test.
QMenu *openBannedUserMenu(QWidget *parent, QPoint globalAt, std::function<void()> unban)
{
    QMenu *menu = openMenu(parent, u"bannedMenu"_s);
    QAction *item = menu->addAction(localized(menu, u"Разблокировать"_s, u"Unban"_s));
    item->setObjectName(u"unban"_s);
    QObject::connect(item, &QAction::triggered, menu, [menu, unban = std::move(unban)] {
        unban();
        menu->close();
    });
    menu->popup(globalAt);
    return menu;
}

} // namespace kelvara::room
