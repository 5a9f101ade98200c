#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <QMargins>

#include <functional>
#include <optional>

namespace kelvara::ui {

class AppSwitch;
class StandardSwitch;
class KitLabel;

// A tap target without any visible ink feedback; inert without a callback.
class PlainTapArea final : public KitControl {
    Q_OBJECT
public:
    explicit PlainTapArea(QWidget *child, std::function<void()> onTap = {},
                          std::optional<Qt::CursorShape> cursor = {}, QWidget *parent = nullptr);
};

// A 40 px round badge: fillSecondary disc, a 20 px icon in textSecondary.
class RoundIconBadge final : public QWidget {
    Q_OBJECT
public:
    explicit RoundIconBadge(QString asset, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_asset{};
};

struct ListRowParts {
    QString title{};
    std::optional<QString> subtitle{};
    std::optional<QString> iconAsset{};
    QWidget *leading = nullptr;
    QWidget *middle = nullptr;
    QWidget *trailing = nullptr; // required
};
// Leading view, badge, text block, middle view and trailing view; tappable when given onTap.
QWidget *makeListRow(ListRowParts parts, std::function<void()> onTap, QWidget *parent = nullptr);

// A settings side-menu entry: icon and label, highlighted when selected.
class SettingsMenuItem final : public KitControl {
    Q_OBJECT
public:
    SettingsMenuItem(QString label, QString iconAsset, bool selected, QWidget *parent = nullptr);
    void setSelected(bool selected);
    QColor iconColour() const;
    QColor labelColour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label, m_asset;
    bool m_selected;
};

// A settings row with an optional badge, title, subtitle and a switch; only the switch reacts.
QWidget *makeSwitchSettingRow(const QString &title, const std::optional<QString> &subtitle,
                              std::optional<QString> iconAsset, bool value,
                              std::function<void(bool)> onChanged, bool loading,
                              QWidget *parent = nullptr);

// A settings row with a title, subtitle and one trailing view (as a rule a button).
QWidget *makeSettingActionRow(const QString &title, QString subtitle, QWidget *trailing,
                              QWidget *parent = nullptr);

// An information row: leading view, icon, title and subtitle; reacts to nothing.
QWidget *makeTitleSubtitleRow(const QString &title, QString subtitle, QWidget *leading,
                              std::optional<QString> iconAsset, QWidget *parent = nullptr);

// A selectable row of option lists and menus, with a check mark when selected.
class CheckmarkItem final : public KitControl {
    Q_OBJECT
public:
    struct Corners {
        qreal topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
    };
    CheckmarkItem(QString label, bool selected, int height, QWidget *parent = nullptr);
    void setSecondLine(std::optional<QString> line);
    void setIconAsset(std::optional<QString> asset);
    void setPictureAsset(std::optional<QString> asset); // 20 px, in its own colours
    void setCorners(Corners corners);
    bool selected() const { return m_selected; }
    QString label() const { return m_label; }
    QRectF checkRect() const;
    QString shownLabel() const; // after eliding
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal labelWidth() const;
    QString m_label{};
    std::optional<QString> m_secondLine{};
    std::optional<QString> m_icon{};
    std::optional<QString> m_picture{};
    bool m_selected;
    int m_height;
    Corners m_corners;
};

// A plain labelled on/off row: title (grey without a handler), optional subtitle, and the
// plain switch; the texts wrap in five sixths of the width, the switch keeps the rest.
QWidget *makeSwitchRow(const QString &title, const std::optional<QString> &subtitle, bool value,
                       std::function<void(bool)> onChanged, QMargins padding = {},
                       QWidget *parent = nullptr);
// The same row around a switch made elsewhere (one that follows a setting of its own).
QWidget *makeSwitchRow(const QString &title, const std::optional<QString> &subtitle,
                       StandardSwitch *toggle, QMargins padding = {}, QWidget *parent = nullptr);

} // namespace kelvara::ui
