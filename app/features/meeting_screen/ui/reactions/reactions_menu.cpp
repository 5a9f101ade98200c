/*
 * Shows a row of reaction pictures, of which at most one is selected and lifted, and passes the
 * chosen one to a callback. The menu owns the selection: items report hovering and clicks to it
 * and move only on its selectionChanged signal. So selecting one item lowers the one before it
 * without the items knowing each other.
 */
#include "features/meeting_screen/ui/reactions/reactions_menu.h"

#include "features/meeting_session/domain/reaction_assets.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using models::ReactionType;

constexpr int kImageSize = 36;
constexpr int kLiftMs = 300;

QString enumNameOf(ReactionType type)
{
    const std::string_view name = values::enumName(type);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// One reaction: its picture, lifted by a tenth of its height while selected.
class ReactionMenuItem final : public QWidget {
public:
    ReactionMenuItem(ReactionType type, ReactionsMenu *menu)
        : QWidget(menu)
        , m_type(type)
        , m_menu(menu)
        , m_picture(QPixmap(ui::assetPath(reactionImageAsset(type))))
        , m_lift(new QVariantAnimation(this))
    {
        setObjectName(u"reactionButton_"_s + enumNameOf(type));
        // Taller than the picture, to leave room for the lift inside the widget.
        setFixedSize(kImageSize, kImageSize + kImageSize / 10);
        setCursor(Qt::PointingHandCursor);
        m_lift->setDuration(kLiftMs);
        m_lift->setStartValue(0.0);
        m_lift->setEndValue(1.0);
        m_lift->setEasingCurve(ui::cubicCurve({0.42, 0}, {1, 1}));
        connect(m_lift, &QVariantAnimation::valueChanged, this, [this] { update(); });
        connect(menu, &ReactionsMenu::selectionChanged, this,
                [this](ReactionType selected) { follow(selected == m_type); });
    }

    // How far up it stands, 0 to 1.
    [[nodiscard]] qreal lift() const { return m_lift->currentValue().toReal(); }

protected:
    void enterEvent(QEnterEvent *) override { m_menu->select(m_type); }
    void leaveEvent(QEvent *) override
    {
        // Clears the selection only while it is still this item's, so a late leave cannot undo
        // another item's selection.
        if (m_menu->selected() == m_type)
            m_menu->select(ReactionType::none);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press dragged off the item and released outside sends nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_menu->sendReaction(m_type);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture rests 3.6 px down and reaches the top edge at full lift.
        const qreal up = lift() * kImageSize / 10.0;
        painter.drawPixmap(QRectF(0, kImageSize / 10.0 - up, kImageSize, kImageSize), m_picture,
                           m_picture.rect());
    }

private:
    // Brings the picture to the wanted end from wherever it is. A running animation is only turned
    // round and keeps its time, so moving the pointer quickly across the row causes no jumps.
    // Nothing happens if it is already heading there or has arrived.
    void follow(bool selected)
    {
        const auto direction =
            selected ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
        if (m_lift->direction() == direction && m_lift->state() == QAbstractAnimation::Running)
            return;
        const qreal at = lift();
        if ((selected && at >= 1) || (!selected && at <= 0))
            return;
        m_lift->setDirection(direction);
        if (m_lift->state() != QAbstractAnimation::Running) {
            m_lift->start();
            // start() begins at the end that suits the direction; this puts the time back to the
            // position read earlier. For a lifted item being lowered that is 1 * 300 = 300 ms,
            // running back to 0.
            m_lift->setCurrentTime(int(at * kLiftMs)); // on from where it stands
        }
    }

    ReactionType m_type;
    ReactionsMenu *m_menu;
    QPixmap m_picture;
    QVariantAnimation *m_lift;
};

} // namespace

ReactionsMenu::ReactionsMenu(std::function<void(ReactionType)> send, QWidget *parent)
    : QWidget(parent)
    , m_send(std::move(send))
{
    setObjectName(u"reactionsMenu"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(4);
    for (const ReactionType type :
         {ReactionType::celebration, ReactionType::clap, ReactionType::dislike, ReactionType::fire,
          ReactionType::heart, ReactionType::laugh, ReactionType::like, ReactionType::sad,
          ReactionType::surprised})
        row->addWidget(new ReactionMenuItem(type, this));
}

// Repeated selections emit nothing. The value is stored before the signal, so a listener that asks
// for selected() gets the new one.
void ReactionsMenu::select(ReactionType type)
{
    if (type == m_selected)
        return;
    m_selected = type;
    Q_EMIT selectionChanged(type);
}

// Sends only what is already selected; anything else is merely selected by this call. With a
// mouse, entering the item has selected it, so the first click sends; without hovering first, one
// tap selects and the second sends. The selection stays afterwards, so further clicks send again.
void ReactionsMenu::sendReaction(ReactionType type)
{
    if (type != m_selected) {
        select(type);
        return;
    }
    if (m_send)
        m_send(type);
}

void ReactionsMenu::paintEvent(QPaintEvent *)
{
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
