/*
 * Shows the backgrounds of the current theme as a strip of tiles and stores the tapped one. Each
 * settings state rebuilds the whole row: the theme is resolved first, then its choices are laid
 * out with the stored one marked. A tap leaves the tiles alone and writes to the cubit; the mark
 * moves when the changed state arrives through the watch.
 */
#include "features/settings/ui/app_background_picker.h"

#include "core/settings/app_config_cubit.h"
#include "features/settings/ui/settings_rows.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

constexpr int kHeight = 100;
constexpr qreal kRadius = 4;
constexpr qreal kPatternOpacity = 0.2;
// The pictures are drawn for a 16:9 screen.
constexpr qreal kPictureAspect = 16.0 / 9.0;

// The system mode follows the theme the window is painted in.
bool showsDark(const core::AppConfigState &state, const QWidget *widget)
{
    if (state.themeMode == core::ThemeMode::system)
        return ui::isDarkTheme(widget);
    return state.themeMode == core::ThemeMode::dark;
}

} // namespace

AppBackgroundTile::AppBackgroundTile(core::BackgroundImageModel image, bool selected,
                                     QWidget *parent)
    : KitControl(parent)
    , m_image(std::move(image))
    , m_selected(selected)
{
    setFixedSize(kSide, kSide);
    setCursor(Qt::PointingHandCursor);
}

void AppBackgroundTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward puts the one-pixel border on pixel centres, so antialiasing does not
    // smear it over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    // The clip and the opacity are meant for the picture only; the border drawn after the restore
    // is whole and opaque.
    p.save();
    p.setClipPath(shape);
    p.setOpacity(m_image.shouldRepeat ? kPatternOpacity : 1.0);
    // The picture fills the height and keeps its aspect: 88 * 16 / 9 is about 156 wide, so it
    // starts near -34 and the clip cuts both sides equally.
    const qreal width = height() * kPictureAspect;
    ui::paintSvg(p, m_image.bgPath, QRectF((kSide - width) / 2, 0, width, height()), std::nullopt);
    p.restore();
    p.setPen(QPen(m_selected ? ui::appUiColorsOf(this).accent : QColor(Qt::transparent), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

AppBackgroundPicker::AppBackgroundPicker(core::AppConfigCubit &settings, QWidget *parent)
    : QScrollArea(parent)
    , m_settings(settings)
{
    setObjectName(u"appBackgroundPicker"_s);
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(kHeight);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    // (100 - 88) / 2 leaves 6 above and below, which centres the tiles in the strip.
    line->setContentsMargins(0, (kHeight - AppBackgroundTile::kSide) / 2, 0,
                             (kHeight - AppBackgroundTile::kSide) / 2);
    line->setSpacing(4);
    setWidget(row);
    row->setAutoFillBackground(false);
    // The row and its layout have to be in place before this, since showChoices reaches them
    // through widget().
    settings.watch(this, [this](const core::AppConfigState &state) { showChoices(state); });
}

QList<AppBackgroundTile *> AppBackgroundPicker::tiles() const
{
    return widget()->findChildren<AppBackgroundTile *>(Qt::FindDirectChildrenOnly);
}

void AppBackgroundPicker::showChoices(const core::AppConfigState &state)
{
    QWidget *row = widget();
    auto *line = static_cast<QHBoxLayout *>(row->layout());
    // Without this each state would add another set of tiles behind the last.
    clearRows(row);
    const bool dark = showsDark(state, this);
    const core::BackgroundImageModel &stored =
        dark ? state.darkBgImageModel : state.lightBgImageModel;
    core::AppConfigCubit &s = m_settings;
    const auto choices = dark ? core::darkBackgroundChoices() : core::lightBackgroundChoices();
    for (const core::BackgroundImageModel &image : choices) {
        auto *tile = new AppBackgroundTile(image, image == stored);
        // Named by the part after the last slash: dir/a.svg gives appBackground:a.svg.
        tile->setObjectName(u"appBackground:"_s + image.bgPath.section(u'/', -1));
        // The theme is captured with the picture, so a tap stores it for the theme these tiles
        // were built for. The cubit is held by reference and has to outlive them.
        tile->setOnTap([&s, image, dark] {
            if (dark)
                s.setDarkBackground(image);
            else
                s.setLightBackground(image);
        });
        line->addWidget(tile);
    }
    // Takes the spare width, so the tiles stay together at the start of the row.
    line->addStretch(1);
}

} // namespace kelvara::settings
