#pragma once

#include "ui_kit/layout/popup_placement.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kelvara::ui {

class SvgIconButton;

class DialogVeil;

// The frame of a modal page: a rounded card laid out within the whole window, masked to the
// card. Shown with showOver, a tap beside the card, Esc or the cross closes it (onClose).
class AppModal final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        ModalSize size = ModalSize::large;
        QSize contentMax{1080, 805};
        bool closable = true;
        QString title{};
        std::optional<QString> subtitle{};
    };
    AppModal(Options options, QWidget *body, std::function<void()> onClose,
             QWidget *parent = nullptr);
    // Over host on the page veil; the veil and the modal go with DialogVeil::dismiss().
    DialogVeil *showOver(QWidget *host);
    // Views laid out in one row below the body, after a 40 px gap (owned by the modal).
    void setFooter(std::vector<QWidget *> footer);
    // For a page whose title follows what it shows.
    void setTitle(QString title);
    void setSubtitle(std::optional<QString> subtitle);
    [[nodiscard]] const QString &title() const { return m_options.title; }
    qreal sideMargin() const;
    QRect cardRect() const { return m_card; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    int headerHeight(int cardWidth) const;
    int footerHeight() const;
    Options m_options;
    QWidget *m_body;
    std::vector<QWidget *> m_footer;
    std::function<void()> m_onClose{};
    SvgIconButton *m_closeButton = nullptr;
    QRect m_card;
};

// A small modal page around body over window, titled: the cross, Esc or a tap beside the card
// takes it away.
DialogVeil *showSmallModal(QWidget *window, QWidget *body, const QString &title);

} // namespace kelvara::ui
