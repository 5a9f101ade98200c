#pragma once

#include "features/chat/ui/chat_message_delegate.h"
#include "models/chat/chat_bloc_new.h"
#include "ui_kit/controls/lists/measured_list_view.h"

#include <QBasicTimer>
#include <QHash>

#include <functional>

class QVariantAnimation;

namespace kelvara::ui {
class FramePacer;
}

namespace kelvara::chat {

class ChatMessageModel;

// The message list: one painted row per message, keyed by id. It reports what comes into
// view, jumps to a message, follows the newest one and hands taps on a row's parts to the
// panel. A short list sits at the bottom (at the top while searching).
class ChatMessageList final : public ui::MeasuredListView {
    Q_OBJECT
public:
    static constexpr int kScrollMs = 250;

    struct Handlers {
        std::function<void(const models::MessageEntity &)> visible{};
        std::function<void(const models::MessageEntity &, QRect globalButton)> openMenu{};
        std::function<void(const models::MessageEntity &)> openImage{};
        std::function<void(const models::MessageEntity &)> download{};
        std::function<void(const models::MessageEntity &)> select{};
        std::function<void(const QString &)> openLink{};
    };

    explicit ChatMessageList(Handlers handlers, QWidget *parent = nullptr);

    // Shows these messages against this context; `searching` keeps the list where it is and
    // puts a short list at the top.
    void showMessages(const models::MessageList &messages, ChatRowContext context, bool searching);
    [[nodiscard]] ChatMessageModel *messageModel() const { return m_model; }
    [[nodiscard]] const ChatRowContext &context() const { return m_context; }

    // Scrolls (animated) to the message of that id; an id not shown does nothing.
    void scrollToMessage(int id);
    void scrollToNewest();
    // True while the list moves by itself: no read marks then.
    [[nodiscard]] bool scrollsItself() const;
    // The row of a message in the viewport's coordinates; empty when not shown.
    [[nodiscard]] QRect rowRect(int id) const;
    [[nodiscard]] ChatRowGeometry geometryOf(int id) const;
    void finishScrolling();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void timerEvent(QTimerEvent *event) override;

private:
    void animateTo(int value);
    void moveAlong();
    void reportVisibility();
    // One report after this turn of the event loop, however many changes asked for it.
    void queueVisibilityReport();
    void fitShortList();
    void relayout();

    Handlers m_handlers;
    ChatMessageModel *m_model;
    ChatPictures *m_pictures;
    ChatMessageDelegate *m_delegate;
    ChatRowContext m_context;
    QVariantAnimation *m_scroll;
    ui::FramePacer *m_scrollFrames;
    QHash<int, double> m_fractions;
    bool m_searching = false;
    bool m_toEnd = false; // the running scroll goes to the end, wherever it moves
    bool m_fitting = false;
    bool m_reportQueued = false;
    bool m_atEnd = true;    // the reader is at the newest message, as the last move left it
    bool m_keepEnd = false; // resized at the end: stays there through the view's new layout
    QBasicTimer m_keepEndTimer;
};

} // namespace kelvara::chat
