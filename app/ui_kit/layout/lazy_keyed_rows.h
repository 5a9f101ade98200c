#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractScrollArea;

namespace kelvara::ui {

// A column of rows of one height, keyed by id, of which only those in or near the visible part
// of the enclosing scroll area exist: a thousand entries cost a few widgets. A row whose key
// stays keeps its widget (and its state) while the list changes around it; it is told its new
// entry. A row whose key goes (or scrolls out of reach) is told the entry of a key that comes
// in the same change, or in the layout that follows a change of length, else it is deleted: rows
// must show whatever entry they are told.
class LazyKeyedRows final : public QWidget {
    Q_OBJECT
public:
    // Builds the row of the entry at index; updates a kept row for the entry now at index.
    using Build = std::function<QWidget *(int index, QWidget *parent)>;
    using Update = std::function<void(QWidget *row, int index)>;

    LazyKeyedRows(int rowHeight, int spacing, Build build, Update update,
                  QWidget *parent = nullptr);

    // The entries' keys in order; kept rows are updated, rows in view built.
    void setKeys(QStringList keys);
    [[nodiscard]] const QStringList &keys() const { return m_keys; }
    // The row built for that key, or null while it is out of view or absent.
    [[nodiscard]] QWidget *rowOf(const QString &key) const { return m_rows.value(key); }
    [[nodiscard]] qsizetype builtCount() const { return m_rows.size(); }
    // Rows beyond the visible part that are built too, in viewport heights.
    static constexpr qreal kOverscan = 0.5;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchScrollArea();
    // Rows out of reach and the spare ones serve the rows coming into reach; the rest go.
    void place(std::vector<QWidget *> spare = {});
    void keep(const std::vector<QWidget *> &spare);
    [[nodiscard]] std::pair<int, int> wantedRange() const;

    int m_rowHeight;
    int m_spacing;
    Build m_build;
    Update m_update;
    QStringList m_keys;
    QHash<QString, int> m_index; // key to place
    QHash<QString, QWidget *> m_rows;
    std::vector<QWidget *> m_kept; // let go while none was in reach, hidden
    bool m_dropScheduled = false;
    QPointer<QAbstractScrollArea> m_scrollArea;
    bool m_placing = false;
};

} // namespace kelvara::ui
