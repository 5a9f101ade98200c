#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/moderation/meeting_moderation.h"
#include "ui_kit/controls/icons.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

// One choice of the filter: its label, glyph and value.
struct ParticipantFilterEntry {
    QString label;
    ui::IconGlyph glyph;
    models::ParticipantFilter filter = models::ParticipantFilter::active;
};

// The filter sheet: the meeting's header over the entries; a tap answers with the entry.
class ParticipantFilterSheet final : public QWidget {
    Q_OBJECT
public:
    ParticipantFilterSheet(QWidget *header, const QList<ParticipantFilterEntry> &entries,
                           const std::function<void(std::optional<ParticipantFilterEntry>)> &answer,
                           QWidget *parent = nullptr);
};

// The handset's participants view. A moderator chooses between the active, banned and (with
// a waiting room) waiting lists in a sheet, the chosen list's count beside the chooser;
// everyone else sees the active list and the people count.
class ParticipantsFilterPanel final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        ModeratorHolder *moderation = nullptr; // none: the active list only
        std::function<void(const models::ParticipantWithMeta &)> openCard{};
        // The meeting's title and time over the filter sheet's entries.
        std::function<QWidget *()> makeSheetHeader{};
    };

    explicit ParticipantsFilterPanel(Services services, QWidget *parent = nullptr);

    [[nodiscard]] QString headerLabel() const;
    [[nodiscard]] int count() const { return m_count; }
    void openFilterSheet();

private:
    void render();
    [[nodiscard]] QWidget *makeBody(models::ParticipantFilter filter) const;
    [[nodiscard]] int countOf(models::ParticipantFilter filter) const;

    Services m_services;
    QList<ParticipantFilterEntry> m_entries;
    ui::KitLabel *m_label;
    QWidget *m_chooser;
    ui::KitLabel *m_countLabel;
    QWidget *m_body = nullptr;
    std::optional<models::ParticipantFilter> m_bodyFilter;
    bool m_moderating = false;
    int m_count = 0;
};

} // namespace kelvara::room
