#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QStackedLayout;

namespace kelvara::room {

class SidePanelColumn;

// The page between its bars: on the left the session-room banner row over the stage, which
// the reactions layer and the poll card's corner lie on; on the right the side-panel column.
// While the user moves between rooms the loading view stands in for the stage.
class MeetingStageArea final : public QWidget {
    Q_OBJECT
public:
    MeetingStageArea(QWidget *stage, QWidget *banner, QWidget *parent = nullptr);
    ~MeetingStageArea() override;

    void showState(const models::RoomNewState &state);
    // The window's alert column lies over the page's top-left corner: where it reaches down
    // into the banner row, the row's card starts right of it.
    void keepBannerClearOf(std::function<QWidget *()> column);
    [[nodiscard]] SidePanelColumn *sidePanels() const { return m_sidePanels; }
    // Filled by the reactions overlay; it lets the pointer through to the stage.
    [[nodiscard]] QWidget *reactionsLayer() const { return m_reactionsLayer; }
    // Holds the meeting's poll card in the stage's bottom-left corner.
    [[nodiscard]] QWidget *pollCardSlot() const { return m_pollCardSlot; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void clearBanner();

    std::function<QWidget *()> m_column;
    QPointer<QWidget> m_watched;
    QPointer<QWidget> m_window;
    bool m_clearing = false;
    QWidget *m_bannerRow;
    QBoxLayout *m_bannerLayout;
    QStackedLayout *m_stageLayer;
    QWidget *m_stage;
    QWidget *m_loading;
    QWidget *m_reactionsLayer;
    QWidget *m_pollCardSlot;
    SidePanelColumn *m_sidePanels;
};

} // namespace kelvara::room
