#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QVariantAnimation;

namespace kelvara::ui {

class PopupSurface;

struct DropdownItem {
    QVariant value{};
    QString label{};
    std::optional<QString> leadingAsset{}; // an icon, tinted like the label
    // A 20 px picture in its own colours (a flag); the form box shows the selected one.
    std::optional<QString> leadingPicture{};
};

// The option list of a dropdown: CheckmarkItem rows of 56 px with 1 px dividers.
QWidget *makeDropdownList(const std::vector<DropdownItem> &items, const QVariant &selected,
                          bool showCheckmark,
                          const std::function<void(const QVariant &)> &onChoose);

// A form or settings dropdown: the box shows the selected item's label, the caret turns
// over while the list is open; choosing reports the value, and the list closes 150 ms later.
class AppDropdown final : public KitControl {
    Q_OBJECT
public:
    static constexpr int kAnimMs = 200;
    static constexpr int kCloseDelayMs = 150;
    static constexpr int kContentPadding = 20;
    enum class Look { form, settings };
    struct Options {
        QString label{};
        QString hint{};
        int listGap = 12;
        bool showChevron = true;
        bool showCheckmark = true;
        bool bare = false;
        Look look = Look::form;
        bool editable = false; // the user may also type into the box (time inputs)
        // Applied to typed text when editable: old and new text in, text to keep out.
        std::function<QString(const QString &, const QString &)> formatter{};
        std::optional<QString> leadingAsset{}; // settings look
    };
    AppDropdown(std::vector<DropdownItem> items, const QVariant &value, Options options,
                QWidget *parent = nullptr);

    void setOnChanged(std::function<void(const QVariant &)> onChanged);
    // An empty list closes an open one; other lists replace the open rows.
    void setItems(std::vector<DropdownItem> items);
    void setValue(const QVariant &value);
    void setLabel(QString label);
    QString boxText() const { return m_text; }
    bool isOpen() const { return m_open; }
    PopupSurface *list() const;
    QRect boxRect() const;
    std::pair<QColor, int> outline() const;
    QSize sizeHint() const override;
    QPainterPath focusRingShape() const override;
    void toggle();
    void closeAnimated();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void activate() override { toggle(); }
    void keyPressEvent(QKeyEvent *event) override;

private:
    void insertList();
    void rebuildOpenList();
    int labelHeight() const;
    const DropdownItem *selectedItem() const;

    std::vector<DropdownItem> m_items;
    QVariant m_value{};
    Options m_options;
    QString m_text{};
    std::function<void(const QVariant &)> m_onChanged{};
    bool m_open = false;
    qreal m_caret = 0;
    QPointer<PopupSurface> m_surface;
    QVariantAnimation *m_caretAnim;
    QLineEdit *m_editor = nullptr;
};

} // namespace kelvara::ui
