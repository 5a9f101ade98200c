#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kelvara::ui {

// A header over content that folds away. A click on the header opens or closes it, and so does
// setExpanded; either way the content's height follows over 300 ms (or the given time),
// ease-in-out. A section made open shows its content at once.
class ExpandableSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 300;

    ExpandableSection(QWidget *header, QWidget *content, bool startsOpen, QWidget *parent = nullptr,
                      int durationMs = kDurationMs);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // How far open it is, 0 to 1.
    [[nodiscard]] qreal openness() const;

Q_SIGNALS:
    void expandedChanged(bool expanded);
    // Each step of the fold, 0 (closed) to 1 (open): for marks that turn with it.
    void opennessChanged(qreal openness);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(qreal openness);

    QWidget *m_header;
    QWidget *m_content;
    QVariantAnimation *m_controller;
    bool m_expanded;
};

} // namespace kelvara::ui
