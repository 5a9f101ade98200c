/*
 * Provides the buttons, tiles and rows from which the handset's bars and pull-up menu are built.
 * Tiles and rows paint their own rounded background and run a stored tap function when the left
 * button is released over them. An empty tap function is allowed and makes that release do
 * nothing. Neither keeps the state behind its entry: the owner pushes highlights, taps and switch
 * values in through the setters.
 */
#include "features/meeting_screen/ui/handset/handset_controls.h"

#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kelvara::room {
namespace {

constexpr int kTileHeight = 92;
constexpr int kRowHeight = 52;
constexpr int kCorner = 12;

ui::KitLabel *menuLabel(QString text, ui::KitLabel::StyleOf style, QWidget *parent)
{
    return new ui::KitLabel(
        std::move(text), std::move(style),
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
}

// Qt sends the release to the widget that took the press, even when the pointer has left it.
// Checking the position, which is relative to the widget, lets the user cancel a tap by sliding
// off before letting go.
bool releasedInside(const QWidget &widget, const QMouseEvent &event)
{
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

} // namespace

ui::PriorityButton *handsetButton(ui::IconGlyph glyph, const QString &name, QWidget *parent)
{
    auto *button = ui::PriorityButton::iconOnly(glyph.asset(), ui::PriorityButtonSize::medium,
                                                ui::PriorityButtonStyle::secondary, parent);
    button->setObjectName(name);
    // Half the hinted height rounds the ends fully: a hint 40 px high gives a radius of 20. The
    // radius is worked out once, here.
    button->setCornerRadius(button->sizeHint().height() / 2.0);
    return button;
}

void showGlyph(ui::PriorityButton &button, ui::IconGlyph glyph)
{
    button.setIconAsset(glyph.asset());
}

SheetMenuTile::SheetMenuTile(ui::IconGlyph glyph, QString label, std::function<void()> tap,
                             QWidget *parent)
    : QWidget(parent)
    , m_tap(std::move(tap))
    , m_label(menuLabel(
          std::move(label), [](const QWidget *w) { return ui::appTextStylesOf(w).medium12; }, this))
{
    setFixedHeight(kTileHeight);
    // Four to a row, however long their labels.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_label->setAlignment(Qt::AlignHCenter);
    m_label->setMaxLines(2);
    auto *icon = new ui::SvgIcon(glyph.asset(), {}, 24, this);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 12, 4, 8);
    column->setSpacing(6);
    column->addStretch();
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(m_label);
    column->addStretch();
    setCursor(Qt::PointingHandCursor);
}

// An empty function turns the tile off: the cursor becomes an arrow, the fill changes to the
// disabled colour and releases are ignored. Passing a function again turns it back on.
void SheetMenuTile::setEnabledTap(std::function<void()> tap)
{
    m_tap = std::move(tap);
    setCursor(m_tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void SheetMenuTile::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void SheetMenuTile::paintEvent(QPaintEvent *)
{
    const auto &colours = ui::appUiColorsOf(this);
    QColor fill = m_highlighted ? colours.accent : colours.fieldFill;
    // Checked after the highlight so that a tile without a tap looks disabled even while it is
    // highlighted.
    if (!m_tap)
        fill = colours.disabledFill;
    ui::fillRoundedRect(*this, kCorner, fill);
}

void SheetMenuTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tap && releasedInside(*this, *event))
        m_tap();
}

SheetMenuRow::SheetMenuRow(ui::IconGlyph glyph, QString label, std::function<void()> tap,
                           std::optional<bool> switchValue, QWidget *parent)
    : QWidget(parent)
    , m_tap(std::move(tap))
    , m_label(menuLabel(
          std::move(label), [](const QWidget *w) { return ui::appTextStylesOf(w).medium14; }, this))
{
    setFixedHeight(kRowHeight);
    auto *icon = new ui::SvgIcon(glyph.asset(), {}, 24, this);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(icon);
    row->addWidget(m_label, 1);
    // Tests whether a value was given, not what it is: false still makes a switch, one that starts
    // in the off position.
    if (switchValue) {
        m_switch = new ui::AppSwitch(*switchValue, this);
        // The switch's new value is dropped and the row's own tap runs, so switch and row share
        // one action. That action has to work out the new state itself; the owner reports the
        // outcome through setSwitchValue().
        m_switch->setOnChanged([this](bool) {
            if (m_tap)
                m_tap();
        });
        row->addWidget(m_switch);
    }
    setCursor(Qt::PointingHandCursor);
}

// A row built without a switch value has no switch, and the call then does nothing.
void SheetMenuRow::setSwitchValue(bool value)
{
    if (m_switch)
        m_switch->setValue(value);
}

void SheetMenuRow::paintEvent(QPaintEvent *)
{
    ui::fillRoundedRect(*this, kCorner, ui::appUiColorsOf(this).fieldFill);
}

void SheetMenuRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tap && releasedInside(*this, *event))
        m_tap();
}

} // namespace kelvara::room
