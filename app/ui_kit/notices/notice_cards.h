#pragma once

#include "ui_kit/notices/notice_items.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {

class SvgIconButton;
class KitButton;

QColor alertAccentColor(NotificationKind kind, const QWidget *context);

// One alert: a kind-coloured bar, title and description, and a cross unless it goes away
// by itself. Shows its content only when shown (it keeps its size either way).
class AlertCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 411;
    AlertCard(AlertItem alert, std::function<void(const AlertItem &)> onRemove,
              QWidget *parent = nullptr);
    void setShown(bool shown);
    // Drawn scaled about its centre and faded, laid out at its full size all the same: a pile
    // shrinks its cards, it does not wrap their texts anew.
    void setPresentation(qreal scale, qreal opacity);
    qreal scale() const { return m_scale; }
    bool isShownContent() const { return m_shown; }
    const AlertItem &alert() const { return m_alert; }
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return {kWidth, heightForWidth(kWidth)}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    qreal textWidth(int width) const;
    void placeClose();
    AlertItem m_alert;
    bool m_shown = true;
    qreal m_scale = 1;
    qreal m_opacity = 1;
    SvgIconButton *m_close = nullptr;
};

// One banner notice: optional icon, title, and a cross or a labelled close button.
class NoticeCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 732;
    NoticeCard(NoticeItem notice, std::function<void(const NoticeItem &)> onRemove,
               QWidget *parent = nullptr);
    const NoticeItem &notice() const { return m_notice; }
    QSize sizeHint() const override;
    // Drawn scaled about its centre at its full layout; the close control shows once it is
    // at full size.
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QSizeF titleSize(qreal maxWidth) const;
    qreal leading() const;
    NoticeItem m_notice;
    QWidget *m_close = nullptr;
    qreal m_scale = 1;
};

} // namespace kelvara::ui
