#pragma once

#include "core/calls/request_status.h"
#include "features/meetings/domain/meeting_lists_texts.h"
#include "ui_kit/layout/lazy_keyed_rows.h"

#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

class QScrollArea;
class QStackedLayout;

namespace kelvara {
class DelayTimer;
}

namespace kelvara::ui {
class PullToRefresh;
}

namespace kelvara::meetings {

// What one list shows of the lists' state.
struct ListPaneView {
    bool firstPageLoading = true;
    bool loadingMore = false;
    bool lastPageFailed = false; // the latest next page failed
    bool hasMore = false;        // the server holds rows not loaded yet
    QStringList keys;            // room ids, in list order
};

// A list's view from its statuses, its rows (keyed by room id) and the server's total.
template <class Row>
[[nodiscard]] ListPaneView listPaneViewOf(const RequestStatus &status,
                                          const RequestStatus &loadMore, const QList<Row> &rows,
                                          int total)
{
    ListPaneView view;
    view.firstPageLoading = isInitial(status) || isLoading(status);
    view.loadingMore = isLoading(loadMore);
    view.lastPageFailed = isFailed(loadMore);
    view.hasMore = rows.size() < total;
    for (const Row &row : rows)
        view.keys.append(row.roomId);
    return view;
}

// One scrolling list of the meetings page: a spinner while its first page loads, its empty
// notice, or its rows with a spinner after them while the next page loads. It asks for the
// next page when its end is in view: after each layout and page, and on every scroll, except
// that after a failed page only the person's own scrolling asks again. Rows not measured yet
// by the scroll area ask nothing: their layout asks once it is done.
class MeetingListPane final : public QWidget {
    Q_OBJECT
public:
    struct Notice {
        QString MeetingListsTexts::*title;
        QString MeetingListsTexts::*hint;
    };
    // recheckAfter: how long the lists' holder ignores a second request for a page.
    MeetingListPane(Notice notice, int rowHeight, ui::LazyKeyedRows::Build build,
                    ui::LazyKeyedRows::Update update, std::function<void()> loadMore,
                    std::chrono::milliseconds recheckAfter, QWidget *parent = nullptr);

    void show(const ListPaneView &view);
    // A blank after the last row (the compact lists keep one).
    void setTrailingSpace(int pixels);
    // Pulling the rows down from their top runs refresh (the compact lists allow it).
    void allowPullToRefresh(std::function<void()> refresh);
    [[nodiscard]] ui::PullToRefresh *pullToRefresh() const { return m_pull; }
    [[nodiscard]] ui::LazyKeyedRows *rows() const { return m_rows; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    // The scroll area stands at the height its rows ask for, and its bar spans what does not fit.
    [[nodiscard]] bool rowsMeasured() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool endInView() const;
    void askIfEndInView();
    void askAfterLayout();

    std::function<void()> m_loadMore;
    ListPaneView m_view;
    QStackedLayout *m_pages;
    QWidget *m_loading;
    QWidget *m_notice;
    QScrollArea *m_scroll;
    ui::LazyKeyedRows *m_rows;
    QWidget *m_moreSpinner;
    QWidget *m_trailing;
    DelayTimer *m_recheck;
    ui::PullToRefresh *m_pull = nullptr;
};

} // namespace kelvara::meetings
