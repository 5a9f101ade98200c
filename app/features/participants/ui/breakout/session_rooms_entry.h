#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::room {

// The meeting-manage entry that leads to the session rooms: title, a line on what they are
// for and a chevron; the whole row is the tap target.
class SessionRoomsEntry final : public QWidget {
    Q_OBJECT
public:
    explicit SessionRoomsEntry(std::function<void()> open, QWidget *parent = nullptr);
};

} // namespace kelvara::room
