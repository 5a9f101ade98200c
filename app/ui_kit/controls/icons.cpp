#include "ui_kit/controls/icons.h"

#include "ui_kit/controls/handset_glyphs.h"
#include "ui_kit/controls/meetings_glyphs.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

QString IconGlyph::asset() const
{
    static const std::pair<char32_t, const char *> table[] = {
        {KelvaraIcons::lock.codePoint, "lock"},
        {KelvaraIcons::icon_xmark.codePoint, "icon_xmark"},
        {KelvaraIcons::caret_down.codePoint, "caret_down"},
        {KelvaraIcons::cam.codePoint, "cam"},
        {KelvaraIcons::mic.codePoint, "mic"},
        {KelvaraIcons::star.codePoint, "star"},
        {KelvaraIcons::close.codePoint, "close"},
        {KelvaraIcons::upload.codePoint, "upload"},
        {KelvaraIcons::pencil_alt.codePoint, "pencil_alt"},
        {KelvaraIcons::trash.codePoint, "trash"},
        {KelvaraIcons::icon_smartphone.codePoint, "icon_smartphone"},
        {KelvaraIcons::icon_phone.codePoint, "icon_phone"},
        {KelvaraIcons::icon_calendar.codePoint, "icon_calendar"},
        {KelvaraIcons::icon_gear.codePoint, "icon_gear"},
        {KelvaraIcons::icon_arrow_right_and_bracket_trailing.codePoint,
         "icon_arrow_right_and_bracket_trailing"},
        {KelvaraIcons::error.codePoint, "error"},
        {KelvaraIcons::copy_alt.codePoint, "copy_alt"},
        {KelvaraIcons::cam_off.codePoint, "cam_off"},
        {KelvaraIcons::mic_off.codePoint, "mic_off"},
        {KelvaraIcons::chat_alt.codePoint, "chat_alt"},
        {KelvaraIcons::icon_participants.codePoint, "icon_participants"},
        {KelvaraIcons::hand.codePoint, "hand"},
        {KelvaraIcons::hand_off.codePoint, "hand_off"},
        {KelvaraIcons::hand_2.codePoint, "hand_2"},
        {KelvaraIcons::phone_down.codePoint, "phone_down"},
        {KelvaraIcons::phone_down_alt.codePoint, "phone_down_alt"},
        {KelvaraIcons::log_out.codePoint, "log_out"},
        {KelvaraIcons::sound.codePoint, "sound"},
        {KelvaraIcons::sound_volume.codePoint, "sound_volume"},
        {KelvaraIcons::sound_volume_off.codePoint, "sound_volume_off"},
        {KelvaraIcons::checked.codePoint, "checked"},
        {KelvaraIcons::screen_sharing_icon_2.codePoint, "screen_sharing_icon_2"},
        {KelvaraIcons::settings.codePoint, "settings"},
        {KelvaraIcons::share_repost_1.codePoint, "share_repost_1"},
        {KelvaraIcons::headset.codePoint, "headset"},
        {KelvaraIcons::runner_line.codePoint, "runner_line"},
        {KelvaraIcons::bell.codePoint, "bell"},
        {KelvaraIcons::overlay.codePoint, "overlay"},
        {KelvaraIcons::cam_turn.codePoint, "cam_turn"},
        {KelvaraIcons::cam_turn_front.codePoint, "cam_turn_front"},
        {KelvaraIcons::page_sidebar_right.codePoint, "page_sidebar_right"},
        {KelvaraIcons::gallery_extended.codePoint, "gallery_extended"},
        {KelvaraIcons::users.codePoint, "users"},
        {KelvaraIcons::filter.codePoint, "filter"},
        {KelvaraIcons::screen_show.codePoint, "screen_show"},
        {KelvaraIcons::screen_show_off.codePoint, "screen_show_off"},
        {KelvaraIcons::moderator_badge.codePoint, "moderator_badge"},
        {KelvaraIcons::signal_cell.codePoint, "signal_cell"},
        {KelvaraIcons::signal_cell_out.codePoint, "signal_cell_out"},
        {KelvaraIcons::signal_cell_bad.codePoint, "signal_cell_bad"},
        {KelvaraIcons::signal_cell_normal.codePoint, "signal_cell_normal"},
        {KelvaraIcons::star_f.codePoint, "star_f"},
        {KelvaraIcons::dots_v.codePoint, "dots_v"},
        {KelvaraIcons::chain_link.codePoint, "chain_link"},
        {KelvaraIcons::phone_plus.codePoint, "phone_plus"},
        {KelvaraIcons::calendar_date.codePoint, "calendar_date"},
        {KelvaraIcons::caret_left.codePoint, "caret_left"},
        {KelvaraIcons::caret_right.codePoint, "caret_right"},
        {KelvaraIcons::download_alt.codePoint, "download_alt"},
        {KelvaraIcons::search.codePoint, "search"},
        {KelvaraIcons::arrow_back.codePoint, "arrow_back"},
        {KelvaraIcons::move_up.codePoint, "move_up"},
    };
    for (const auto &[code, name] : table)
        if (code == codePoint)
            return u"assets/glyphs/"_s + QLatin1StringView(name) + u".svg"_s;
    qWarning("Unknown KelvaraIcons glyph %u", unsigned(codePoint));
    return {};
}

SvgIcon::SvgIcon(QString asset, QColor tint, int size, QWidget *parent)
    : QWidget(parent)
    , m_asset(std::move(asset))
    , m_tint(tint)
{
    setFixedSize(size, size);
}

void SvgIcon::setAsset(QString asset)
{
    if (asset == m_asset)
        return;
    m_asset = std::move(asset);
    update();
}

void SvgIcon::setTint(QColor tint)
{
    m_tint = tint;
    update();
}

void SvgIcon::setTintFrom(std::function<QColor(const QWidget *)> tint)
{
    m_tintFrom = std::move(tint);
    update();
}

void SvgIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintSvg(p, m_asset, rect(), m_tintFrom ? m_tintFrom(this) : m_tint);
}

SvgIconButton::SvgIconButton(QString asset, int size, std::optional<QColor> color, QWidget *parent)
    : KitControl(parent)
    , m_asset(std::move(asset))
    , m_color(color)
{
    setFixedSize(size, size);
    refreshCursor();
}

void SvgIconButton::setAsset(QString asset)
{
    if (asset == m_asset)
        return;
    m_asset = std::move(asset);
    update();
}

void SvgIconButton::setTintFrom(std::function<QColor(const QWidget *)> tint)
{
    m_tintFrom = std::move(tint);
    update();
}

std::optional<QColor> SvgIconButton::effectiveTint() const
{
    if (!tappable())
        return appUiColorsOf(this).textDisabled;
    if (m_tintFrom)
        return m_tintFrom(this);
    return m_color;
}

void SvgIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintSvg(p, m_asset, rect(), effectiveTint());
}

LoadingSpinner::LoadingSpinner(int size, std::optional<QColor> color, qreal stroke, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_stroke(stroke)
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(1.0);
    m_turn->setDuration(1400);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toReal();
        update();
    });
    m_turn->start();
}

void LoadingSpinner::setPhase(qreal phase)
{
    m_turn->stop();
    m_phase = phase;
    update();
}

void LoadingSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color.value_or(appUiColorsOf(this).textSecondary), m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const qreal inset = m_stroke / 2;
    const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // An arc that grows and shrinks while it turns, like the toolkit's indeterminate ring.
    const qreal sweep = 30 + 240 * (0.5 - 0.5 * std::cos(m_phase * 2 * M_PI));
    const qreal start = -m_phase * 720;
    p.drawArc(arc, int(start * 16), int(-sweep * 16));
}

ProductLogo::ProductLogo(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(100, 28);
}

void ProductLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintSvg(p, u"assets/logos/new_logo.svg"_s, rect(), std::nullopt);
}

} // namespace kelvara::ui
