#pragma once

#include <QString>
#include <QWidget>

namespace kelvara::ui {
class DialogVeil;
}

namespace kelvara::room {

// The meeting's share dialog: the invitation with "Copy link" and the meeting code, each
// copied with its notice, and "Done", which closes it.
class MeetingShareDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 444;

    MeetingShareDialog(QString mainUrl, const QString &roomId, QWidget *parent = nullptr);
    void setVeil(ui::DialogVeil *veil) { m_veil = veil; }

private:
    ui::DialogVeil *m_veil = nullptr;
};

// Opens it over context's window (a bottom sheet on a handset).
ui::DialogVeil *openMeetingShareDialog(QWidget *context, QString mainUrl, const QString &roomId);

} // namespace kelvara::room
