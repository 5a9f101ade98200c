#pragma once

#include "features/meetings/domain/create_meeting_texts.h"
#include "ui_kit/controls/buttons/kit_control.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace kelvara::ui {
class PageDotsIndicator;
}

namespace kelvara::meetings {

// A card of the compact create row: an illustration over its title, in the shown language. A
// card still in development says so, is dimmed and takes no tap.
class CompactCreateCard final : public ui::KitControl {
    Q_OBJECT
public:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 132;
    CompactCreateCard(QString CreateMeetingTexts::*title, QString illustration,
                      std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_title;
    QString m_illustration;
};

// The compact layout's create actions: quick meeting, meeting with settings, webinars and
// three cards still in development, in a strip that scrolls sideways over a three-page
// indicator. The anchored actions get the card they start from.
class HomeMeetingCardRow final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> startQuickMeeting;
        std::function<void(QWidget *anchor)> openRoomCreate;
        std::function<void()> openWebinarCreate;
    };
    explicit HomeMeetingCardRow(Actions actions, QWidget *parent = nullptr);

    [[nodiscard]] QScrollArea *strip() const { return m_strip; }
    [[nodiscard]] ui::PageDotsIndicator *dots() const { return m_dots; }

private:
    QScrollArea *m_strip;
    ui::PageDotsIndicator *m_dots;
};

} // namespace kelvara::meetings
