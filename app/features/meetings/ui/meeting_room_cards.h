#pragma once

#include "models/history/history_entities.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QDateTime>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PopupMenuPanel;
class PriorityButton;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

using RoomAction = std::function<void(const models::RoomItemEntity &)>;

// What a room card runs; the pane decides which it hands in.
struct RoomCardActions {
    RoomAction open;
    RoomAction toggleFavourite;
    RoomAction copyLink;    // the menu's first entry
    RoomAction remove;      // the menu's second entry
    RoomAction showDetails; // "More"
};

// Which room card: with the star and a menu in a favourites or a history list, or with the
// star and "More" (a person signed in with the marketplace account).
enum class RoomCardKind { favouritesMenu, historyMenu, details };

// A favourite or history meeting: its title, star, last visit and duration, and a button
// that connects (or shows the details). A tap on the card connects.
class MeetingRoomCard final : public ui::KitControl {
    Q_OBJECT
public:
    static constexpr int kHeight = 156;
    MeetingRoomCard(RoomCardKind kind, RoomCardActions actions, std::function<QDateTime()> now,
                    QWidget *parent = nullptr);
    void setRoom(models::RoomItemEntity room);
    [[nodiscard]] const models::RoomItemEntity &room() const { return m_room; }
    QSize sizeHint() const override { return {360, kHeight}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void showTexts();
    void chooseFromMenu(const QVariant &entry);

    RoomCardKind m_kind;
    RoomCardActions m_actions;
    std::function<QDateTime()> m_now;
    models::RoomItemEntity m_room;
    ui::KitLabel *m_title;
    ui::SvgIconButton *m_star;
    ui::PopupMenuPanel *m_menu = nullptr;
    ui::KitLabel *m_visited;
    ui::KitLabel *m_duration;
    ui::PriorityButton *m_button;
};

// A planned meeting: its title, when it will be held and a button that connects. A tap on the
// card connects.
class PlannedMeetingCard final : public ui::KitControl {
    Q_OBJECT
public:
    static constexpr int kHeight = 128;
    PlannedMeetingCard(std::function<void(const models::RoomPlannedItemEntity &)> open,
                       std::function<QDateTime()> now, QWidget *parent = nullptr);
    void setItem(models::RoomPlannedItemEntity item);
    [[nodiscard]] const models::RoomPlannedItemEntity &item() const { return m_item; }
    QSize sizeHint() const override { return {360, kHeight}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void showTexts();

    std::function<void(const models::RoomPlannedItemEntity &)> m_open;
    std::function<QDateTime()> m_now;
    models::RoomPlannedItemEntity m_item;
    ui::KitLabel *m_title;
    ui::KitLabel *m_when;
    ui::PriorityButton *m_button;
};

// The star of a room card: filled for a favourite, which `toggle` changes; a temporary room's
// star is only a mark.
void showRoomStar(ui::SvgIconButton &star, const models::RoomItemEntity &room,
                  const RoomAction &toggle);

// The display title of a room: its title, else its id.
[[nodiscard]] QString displayTitleOf(const models::RoomItemEntity &room);

} // namespace kelvara::meetings
