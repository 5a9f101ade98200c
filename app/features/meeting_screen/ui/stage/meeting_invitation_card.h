#pragma once

#include <QWidget>

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

// Asks the one person in the meeting to invite others: copies the participant link or the
// meeting code, and says so with a notice.
class MeetingInvitationCard final : public QWidget {
    Q_OBJECT
public:
    // Side by side on the stage; one under the other in a phone's narrow dialog.
    enum class Arrangement { inRow, stacked };

    // mainUrl is the web base address our meeting links start with.
    explicit MeetingInvitationCard(QString mainUrl, QWidget *parent = nullptr,
                                   Arrangement arrangement = Arrangement::inRow);

    void setRoomId(const QString &roomId);
    [[nodiscard]] const QString &roomId() const { return m_roomId; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void copyMeetingCode();

    QString m_mainUrl;
    QString m_roomId;
    ui::KitLabel *m_code;
};

} // namespace kelvara::room
