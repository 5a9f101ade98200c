#pragma once

#include "models/room/room_route_args.h"

#include <QWidget>

namespace kelvara::ui {
class AppTextField;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The paste-a-link field: on Enter or its end button it opens the pre-join screen at once for
// a number or one of our meeting links (the pre-join screen then asks the backend), and says
// under itself when a link is of another form. A new edit takes the message away.
class JoinLinkField final : public QWidget {
    Q_OBJECT
public:
    // `mainUrl` is the web base address our meeting links start with.
    explicit JoinLinkField(QString mainUrl, QWidget *parent = nullptr);

    [[nodiscard]] ui::AppTextField *field() const { return m_field; }

Q_SIGNALS:
    void openPrepareRoom(const kelvara::models::PrepareRoomArgs &args);

private:
    void check();
    void showError(bool shown);

    QString m_mainUrl;
    ui::AppTextField *m_field;
    ui::SvgIconButton *m_go;
    bool m_error = false;
};

} // namespace kelvara::room
