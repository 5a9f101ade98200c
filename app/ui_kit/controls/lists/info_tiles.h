#pragma once

#include <QWidget>

namespace kelvara::ui {

// A settings tab's label: a 24 px icon and a text, primary when selected.
class IconTabLabel final : public QWidget {
    Q_OBJECT
public:
    IconTabLabel(QString iconAsset, QString label, bool selected, QWidget *parent = nullptr);
    QColor colour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_icon, m_label;
    bool m_selected;
};

// A card with an accent bar, a title and a text.
class AccentInfoCard final : public QWidget {
    Q_OBJECT
public:
    AccentInfoCard(QColor accent, QString title, QString text, QWidget *parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_accent;
    QString m_title, m_text;
};

// Two lines: a caption and the heading under it.
class HeaderTile final : public QWidget {
    Q_OBJECT
public:
    HeaderTile(QString heading, QString caption, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_heading, m_caption;
};

} // namespace kelvara::ui
