#pragma once

#include <QWidget>

namespace kelvara::ui {
class ExpandableSection;
class KitLabel;
class LazyKeyedRows;
class TurningIcon;
} // namespace kelvara::ui

namespace kelvara::room {

// One counted group of the participants panel: a header of a chevron, the title and an optional
// control at its end; a tap on the header folds the rows away or brings them back (200 ms, the
// chevron turning a quarter turn anticlockwise as it opens). Starts open.
class ParticipantsSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFoldMs = 200;

    ParticipantsSection(ui::LazyKeyedRows *rows, QWidget *trailing, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    [[nodiscard]] QString title() const;
    [[nodiscard]] ui::LazyKeyedRows *rows() const { return m_rows; }
    [[nodiscard]] QWidget *header() const { return m_header; }
    // The chevron's turn in turns: 0 closed, -0.25 open.
    [[nodiscard]] qreal chevronTurn() const;

private:
    ui::LazyKeyedRows *m_rows;
    QWidget *m_header;
    ui::KitLabel *m_title;
    ui::TurningIcon *m_chevron;
    ui::ExpandableSection *m_fold;
};

} // namespace kelvara::room
