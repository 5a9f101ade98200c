#pragma once

#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"

#include <QStackedLayout>
#include <QWidget>

#include <memory>

namespace kelvara::room {

class RoomLinkEntryDialog;

// The join popup: a navigator of its own over the link form ("RoomLinkEntryDialog") and, when
// the meeting admits only marketplace users, the question whether to sign in
// ("ZQAuthRequiredDialog"). The answers leave as signals for whoever shows the popup.
class RoomLinkEntryPopup final : public QWidget {
    Q_OBJECT
public:
    RoomLinkEntryPopup(std::shared_ptr<RoomLinkEntryBloc> bloc, QString mainUrl,
                       QWidget *parent = nullptr);

    [[nodiscard]] RoomLinkEntryDialog *form() const { return m_form; }
    // The name of the page shown on top.
    [[nodiscard]] QString currentPageName() const;

Q_SIGNALS:
    void roomFound(const kelvara::models::room_link_entry_effect::RoomExist &room);
    // "Log in" on the sign-in question: the meeting to open once signed in.
    void signInChosen(const kelvara::models::RoomConnectInfoPayload &room);

private:
    void askToSignIn(const models::room_link_entry_effect::NeedAuthorize &room);
    void closeTopPage();

    RoomLinkEntryDialog *m_form;
    QStackedLayout *m_pages;
};

} // namespace kelvara::room
