#pragma once

#include "base/state/state_holder.h"
#include "features/chat/domain/chat_panel_rules.h"
#include "features/chat/ui/chat_image_viewer.h"
#include "models/chat/chat_bloc_new.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QStackedWidget;

namespace kelvara::ui {
class AppTextButton;
class AppTextField;
class FramePacer;
class KitLabel;
class LabelBadge;
class PriorityButton;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::chat {

class ChatComposer;
class ChatMessageList;
class ScrolledAwayFlag;

using RoomChatHolder =
    StateHolder<models::RoomChatState, models::RoomChatEvent, models::RoomChatEffect>;

// The meeting chat side panel ("meetingChatPanel"): the header (title, search, the select
// bar, close), the message list, the composer, the actions menu and the image viewer. It
// renders the chat holder's state, carries out its input effects and only adds events.
class MeetingChatPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    struct Services {
        RoomChatHolder *chat = nullptr;
        // What the user is in the meeting; none: the user manages only their own messages.
        std::function<ChatRights()> rights{};
        // Closes the side panel; none: the close button does nothing.
        std::function<void()> closePanel{};
        // Where a tapped web address goes; none: links do nothing.
        std::function<void(const QUrl &)> openWebAddress{};
        // Opens the chat again after a failed open; none: no retry is offered.
        std::function<void()> reconnect{};
    };

    explicit MeetingChatPanel(Services services, QWidget *parent = nullptr);

    [[nodiscard]] ChatMessageList *list() const { return m_list; }
    [[nodiscard]] ChatComposer *composer() const { return m_composer; }
    [[nodiscard]] QLineEdit *searchField() const;
    // A state given and not drawn yet: states are drawn at most once a frame.
    [[nodiscard]] bool isStatePending() const { return m_pending.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] ui::PopupSurface *openMenu() const { return m_menu; }
    [[nodiscard]] ChatImageViewer *imageViewer() const { return m_viewer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void renderPending();
    void render(const models::RoomChatState &state);
    void renderHeader(const models::RoomChatState &state);
    void renderJumpButton(const models::RoomChatState &state);
    void renderEmptyState(const models::RoomChatState &state);
    void showMenu(const models::MessageEntity &message, QRect button);
    void act(MessageMenuAction action, const models::MessageEntity &message);
    void selectRow(const models::MessageEntity &message);
    void placeJumpButton();
    [[nodiscard]] ChatRights rights() const;
    // A notice over the screens, on the app's one road.
    void notify(const QString &title);
    void showFailure(const Failure &failure);
    // The chat did not open: the error dialog, with Retry when the chat can be opened again.
    void tellOpenFailure();

    Services m_services;
    std::optional<models::RoomChatState> m_shown;
    std::optional<models::RoomChatState> m_pending; // the newest state, not drawn yet
    ui::FramePacer *m_frames = nullptr;
    QWidget *m_selectBar;
    ui::PriorityButton *m_deleteSelected;
    ui::PriorityButton *m_cancelSelection;
    QWidget *m_titleRow;
    ui::KitLabel *m_title;
    ui::SvgIconButton *m_searchButton;
    ui::SvgIconButton *m_close;
    ui::AppTextButton *m_leaveSearch;
    QWidget *m_searchBox;
    ui::AppTextField *m_search;
    ui::SvgIconButton *m_clearSearch;
    QWidget *m_body;
    ChatMessageList *m_list;
    QWidget *m_empty;
    ui::KitLabel *m_emptyTitle;
    ui::KitLabel *m_emptyText;
    QWidget *m_emptyIcon;
    ui::LabelBadge *m_jump;
    ScrolledAwayFlag *m_away;
    ChatComposer *m_composer;
    QPointer<ui::PopupSurface> m_menu;
    QPointer<ChatImageViewer> m_viewer;
    // A failed open, told once the panel is shown: a closed side panel does not interrupt.
    std::optional<Failure> m_openFailure;
    QPointer<QWidget> m_openFailureDialog;
};

} // namespace kelvara::chat
