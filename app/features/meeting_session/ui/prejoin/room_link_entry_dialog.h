#pragma once

#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"

#include <QWidget>

#include <memory>

namespace kelvara::ui {
class AppTextField;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// Join by a meeting's number or link: the entered text goes to the link holder on Connect (or
// Enter with text), its failure shows under the field, and the answer leaves as a signal for the
// home screen to open the pre-join screen or the sign-in. Shown inside the home's modal frame,
// whose cross, Esc or a tap beside it closes it.
class RoomLinkEntryDialog final : public QWidget {
    Q_OBJECT
public:
    // `mainUrl` is the web base address our meeting links start with.
    RoomLinkEntryDialog(std::shared_ptr<RoomLinkEntryBloc> bloc, QString mainUrl,
                        QWidget *parent = nullptr);

    [[nodiscard]] ui::AppTextField *field() const { return m_field; }

Q_SIGNALS:
    void roomFound(const kelvara::models::room_link_entry_effect::RoomExist &room);
    void signInNeeded(const kelvara::models::room_link_entry_effect::NeedAuthorize &room);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void check();
    void render(const models::RoomLinkEntryState &state);

    std::shared_ptr<RoomLinkEntryBloc> m_bloc;
    QString m_mainUrl;
    ui::AppTextField *m_field;
    ui::PriorityButton *m_connect;
};

} // namespace kelvara::room
