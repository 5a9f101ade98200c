#include "ui_kit/layout/lazy_keyed_rows.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace kelvara::ui {

LazyKeyedRows::LazyKeyedRows(int rowHeight, int spacing, Build build, Update update,
                             QWidget *parent)
    : QWidget(parent)
    , m_rowHeight(rowHeight)
    , m_spacing(spacing)
    , m_build(std::move(build))
    , m_update(std::move(update))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LazyKeyedRows::setKeys(QStringList keys)
{
    const bool resized = keys.size() != m_keys.size();
    m_keys = std::move(keys);
    m_index.clear();
    m_index.reserve(m_keys.size());
    for (int i = 0; i < m_keys.size(); ++i)
        m_index.insert(m_keys[i], i); // a repeated key stands at its last place only
    std::vector<QWidget *> spare;
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        const auto index = m_index.constFind(it.key());
        if (index == m_index.cend()) {
            spare.push_back(it.value());
            it = m_rows.erase(it);
            continue;
        }
        m_update(it.value(), *index);
        ++it;
    }
    if (resized) {
        setFixedHeight(sizeHint().height());
        updateGeometry();
    }
    place(std::move(spare));
}

QSize LazyKeyedRows::sizeHint() const
{
    const auto n = int(m_keys.size());
    return {0, n == 0 ? 0 : n * m_rowHeight + (n - 1) * m_spacing};
}

bool LazyKeyedRows::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        watchScrollArea();
        place();
        break;
    case QEvent::ParentChange:
        watchScrollArea();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool LazyKeyedRows::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

// The nearest scroll area above: its scrolling and size decide which rows exist.
void LazyKeyedRows::watchScrollArea()
{
    QAbstractScrollArea *found = nullptr;
    for (QWidget *up = parentWidget(); up && !found; up = up->parentWidget())
        found = qobject_cast<QAbstractScrollArea *>(up);
    if (found == m_scrollArea)
        return;
    if (m_scrollArea) {
        m_scrollArea->viewport()->removeEventFilter(this);
        disconnect(m_scrollArea->verticalScrollBar(), nullptr, this, nullptr);
    }
    m_scrollArea = found;
    if (!found)
        return;
    found->viewport()->installEventFilter(this);
    connect(found->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

// Rows [first, last) in or near view; all of them without a scroll area.
std::pair<int, int> LazyKeyedRows::wantedRange() const
{
    const int n = int(m_keys.size());
    if (!isVisible())
        return {0, 0}; // built when shown
    if (!m_scrollArea)
        return {0, n};
    const QWidget *viewport = m_scrollArea->viewport();
    const int top = mapFrom(viewport, QPoint(0, 0)).y();
    const int extra = int(viewport->height() * kOverscan);
    const int from = top - extra;
    const int to = top + viewport->height() + extra;
    const int pitch = m_rowHeight + m_spacing;
    const int first = std::clamp(from / pitch, 0, n);
    const int last = std::clamp(to / pitch + 1, 0, n);
    return {first, std::max(first, last)};
}

// Rows let go while no row is in reach wait hidden and nameless: a change of the list's length
// leaves the column's place in the scroll area stale until the layout and the scroll bar have
// followed it, and then they serve the entries that come into view. Kept a second at most.
void LazyKeyedRows::keep(const std::vector<QWidget *> &spare)
{
    if (spare.empty())
        return;
    for (QWidget *row : spare) {
        row->hide();
        row->setObjectName({});
        m_kept.push_back(row);
    }
    if (!std::exchange(m_dropScheduled, true))
        QTimer::singleShot(std::chrono::seconds(1), this, [this] {
            m_dropScheduled = false;
            qDeleteAll(std::exchange(m_kept, {}));
        });
}

void LazyKeyedRows::place(std::vector<QWidget *> spare)
{
    if (m_placing) {
        keep(spare);
        return; // building a row may resize or show us again
    }
    m_placing = true;
    watchScrollArea(); // the column may have been put into one since
    const auto [first, last] = wantedRange();
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        const int index = m_index.value(it.key(), -1);
        if (index < first || index >= last) {
            spare.push_back(it.value());
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    const int pitch = m_rowHeight + m_spacing;
    for (int i = first; i < last; ++i) {
        if (m_index.value(m_keys[i]) != i)
            continue;
        QWidget *&row = m_rows[m_keys[i]];
        if (!row && !spare.empty()) {
            // A row that went serves the entry that came: telling it costs far less than
            // building one (a search or a scroll swaps most rows in view at once).
            row = spare.back();
            spare.pop_back();
            m_update(row, i);
        } else if (!row && !m_kept.empty()) {
            row = m_kept.back();
            m_kept.pop_back();
            m_update(row, i);
            row->show();
        } else if (!row) {
            row = m_build(i, this);
            row->show();
        }
        row->setGeometry(0, i * pitch, width(), m_rowHeight);
    }
    if (first == last && !m_keys.isEmpty()) {
        keep(spare);
    } else {
        qDeleteAll(spare);
        qDeleteAll(std::exchange(m_kept, {}));
    }
    m_placing = false;
}

} // namespace kelvara::ui
