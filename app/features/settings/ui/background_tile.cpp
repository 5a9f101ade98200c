/*
 * Draws one cell of the virtual-background choices and gives each option a key. The constructor
 * decides from the option's kind which children exist: a spinner, an icon with a label, or a
 * hidden icon and perhaps a delete button. Layout and hover test those pointers, so a null child
 * means the cell has no such part. A picture arrives separately through setPicture, and painting
 * puts down the card, then the picture, then the selection ring.
 */
#include "features/settings/ui/background_tile.h"

#include "features/settings/domain/settings_texts.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kelvara::settings {
namespace {

constexpr qreal kRadius = 16;
constexpr int kBorder = 3;

// The last branch takes whatever the others do not name, so a new kind of option would count as an
// image until it gets its own branch.
const char *kindOf(const core::BackgroundOption &option)
{
    return std::visit(
        [](const auto &o) {
            using O = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<O, core::BackgroundNone>)
                return "none";
            else if constexpr (std::is_same_v<O, core::BackgroundBlur>)
                return "blur";
            else if constexpr (std::is_same_v<O, core::BackgroundAdd>)
                return "add";
            else if constexpr (std::is_same_v<O, core::BackgroundLoading>)
                return "loading";
            else
                return "image";
        },
        option);
}

} // namespace

// Compiles only while every kind of option has an id that converts to qint64, so a new kind needs
// one too.
qint64 backgroundOptionId(const core::BackgroundOption &option)
{
    return std::visit([](const auto &o) { return qint64(o.id); }, option);
}

// The kind is part of the key, so equal ids of different kinds stay apart: id 3 gives blur:3 for a
// blur and image:3 for a picture.
QString backgroundOptionKey(const core::BackgroundOption &option)
{
    return QString::fromLatin1(kindOf(option)) + u':' + QString::number(backgroundOptionId(option));
}

BackgroundTile::BackgroundTile(core::BackgroundOption option, bool selected,
                               const SettingsTexts &texts, std::function<void()> onDelete,
                               QWidget *parent)
    : KitControl(parent)
    , m_option(std::move(option))
    , m_selected(selected)
{
    setObjectName(u"background:"_s + backgroundOptionKey(m_option));
    setMouseTracking(true);
    if (std::holds_alternative<core::BackgroundLoading>(m_option)) {
        m_spinner = new ui::LoadingSpinner(24, std::nullopt, 2.5, this);
        m_spinner->setObjectName(u"backgroundUploading"_s);
    }
    const auto tinted = [this](const QString &asset) {
        auto *icon = new ui::SvgIcon(asset, {}, 24, this);
        icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
        return icon;
    };
    const auto labelled = [this](const QString &text) {
        auto *label = new ui::KitLabel(
            text, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
            [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this);
        label->setAlignment(Qt::AlignHCenter);
        return label;
    };
    if (std::holds_alternative<core::BackgroundNone>(m_option)) {
        m_icon = tinted(u"assets/new_icons/size24/ic_block.svg"_s);
        m_label = labelled(texts.backgroundNone);
    } else if (std::holds_alternative<core::BackgroundBlur>(m_option)) {
        m_icon = tinted(u"assets/new_icons/size24/ic_drop.svg"_s);
        m_label = labelled(texts.backgroundBlur);
    } else if (std::holds_alternative<core::BackgroundAdd>(m_option)) {
        m_icon = tinted(u"assets/new_icons/size24/ic_plus.svg"_s);
        m_label = labelled(texts.backgroundAdd);
    }
    // Null for the other kinds, so it doubles as the test for a picture tile.
    const auto *entity = std::get_if<core::BackgroundEntity>(&m_option);
    if (entity) {
        m_icon = tinted(u"assets/new_icons/size24/ic_info_circle.svg"_s);
        m_icon->hide(); // until the picture fails
    }
    // A delete button needs a picture that is not a system one and a callback to run; an empty
    // onDelete leaves it out.
    if (entity && !entity->isSystem && onDelete) {
        m_delete = new ui::SvgIconButton(u"assets/new_icons/others/ic_xmark_small.svg"_s, 10,
                                         std::nullopt, this);
        m_delete->setObjectName(u"deleteBackground"_s);
        m_delete->setFixedSize(20, 20);
        m_delete->setTintFrom([](const QWidget *) { return QColor(Qt::white); });
        m_delete->setOnTap(std::move(onDelete));
        // Shown only while the pointer is over the cell, by enterEvent and leaveEvent.
        m_delete->hide();
    }
}

void BackgroundTile::setPicture(const QImage &picture)
{
    m_picture = picture;
    // A null picture brings up the info icon in its place and a valid one hides it. The kind is
    // checked because the icon of none, blur and add has to stay visible.
    if (std::holds_alternative<core::BackgroundEntity>(m_option) && m_icon)
        m_icon->setVisible(picture.isNull());
    update();
}

void BackgroundTile::enterEvent(QEnterEvent *event)
{
    // This override replaces the base handler, so that has to be called for the control's own
    // handling. The repaint at the end lets the hover shade follow.
    KitControl::enterEvent(event);
    if (m_delete)
        m_delete->show();
    update();
}

void BackgroundTile::leaveEvent(QEvent *event)
{
    KitControl::leaveEvent(event);
    if (m_delete)
        m_delete->hide();
    update();
}

void BackgroundTile::resizeEvent(QResizeEvent *)
{
    // The delete button sits over the top right corner, 8 outward.
    if (m_delete)
        m_delete->move(width() - m_delete->width(), 0);
    // The body is the cell less 8 at the top and the right.
    const QRect body = rect().adjusted(0, 8, -8, 0);
    // Moving sets the top left corner, so half the spinner's size is taken off the centre.
    if (m_spinner)
        m_spinner->move(body.center() - QPoint(m_spinner->width() / 2, m_spinner->height() / 2));
    if (m_icon && m_label) {
        // Stacked round the centre: the 24 pixel icon reaches from 22 above to 2 below it and the
        // label starts 6 below, which leaves a gap of 4.
        m_icon->move(body.center().x() - 12, body.center().y() - 22);
        m_label->setGeometry(body.left(), body.center().y() + 6, body.width(), 20);
    } else if (m_icon) {
        // Only picture tiles have an icon without a label, and theirs takes the exact centre.
        m_icon->move(body.center() - QPoint(12, 12));
    }
}

void BackgroundTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &colours = ui::appUiColorsOf(this);
    // Each tile fills its cell less 8 at the top and the right, where the delete button sits.
    const QRectF body = QRectF(rect()).adjusted(0, 8, -8, 0);
    QPainterPath card;
    card.addRoundedRect(body, kRadius, kRadius);
    if (!std::holds_alternative<core::BackgroundEntity>(m_option)) {
        // none, blur and add are buttons; an upload under way shows its ring on the same fill
        const ui::InteractionStates s = states();
        QColor fill = colours.fillSecondary;
        // Brightens under the pointer, but not while pressed, and a tile that cannot be tapped
        // keeps the plain fill.
        if (s.hovered && !s.pressed && tappable())
            fill = fill.lighter(115);
        painter.fillPath(card, fill);
    } else {
        // Painted even when a picture follows, so the card is there while none has arrived and
        // behind any transparent parts.
        painter.fillPath(card, colours.fillSecondary);
        if (!m_picture.isNull()) {
            painter.save();
            painter.setClipPath(card);
            // Scaled to cover the body without gaps: a 1600 by 900 picture in a body of 160 by 120
            // becomes 213 by 120, and the clip trims about 27 at each side.
            const QSize cover =
                m_picture.size().scaled(body.size().toSize(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(body.center().x() - cover.width() / 2.0,
                                     body.center().y() - cover.height() / 2.0, cover.width(),
                                     cover.height()),
                              m_picture);
            // Black at 102 of 255, a 40 percent shade, laid over the picture while the clip still
            // holds; a card without a picture gets none.
            if (states().hovered)
                painter.fillPath(card, QColor(0, 0, 0, 102));
            painter.restore();
        }
    }
    if (m_selected) {
        QPainterPath ring;
        // A pen is centred on its path, so the ring is inset by half its width. With a border of 3
        // that is 1.5, the radius drops from 16 to 14.5, and the stroke's outer edge meets the
        // card's edge.
        ring.addRoundedRect(
            body.adjusted(kBorder / 2.0, kBorder / 2.0, -kBorder / 2.0, -kBorder / 2.0),
            kRadius - kBorder / 2.0, kRadius - kBorder / 2.0);
        painter.setPen(QPen(colours.accent, kBorder));
        // No brush has been set on the painter, so only the outline is drawn and the card stays
        // visible inside it.
        painter.drawPath(ring);
    }
}

} // namespace kelvara::settings
