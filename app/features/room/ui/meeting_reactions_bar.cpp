/*
 * Builds a row of picture buttons and reports a tap on one through a single callback. The
 * constructor walks a fixed list of types, taking the picture from imageOf and the button's object
 * name from reactionNameOf. The widget holds no state of its own, and what a tap leads to is left
 * to the callback.
 */
#include "features/room/ui/meeting_reactions_bar.h"

#include "ui_kit/controls/list_rows.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using models::ReactionType;

constexpr int kImageSize = 32;

// The button images as shipped (like's is spelled "LIke").
QString imageOf(ReactionType type)
{
    switch (type) {
    case ReactionType::celebration:
        return u":/assets/reactions/Celebration.png"_s;
    case ReactionType::clap:
        return u":/assets/reactions/Clap.png"_s;
    case ReactionType::dislike:
        return u":/assets/reactions/Dislike.png"_s;
    case ReactionType::fire:
        return u":/assets/reactions/Fire.png"_s;
    case ReactionType::heart:
        return u":/assets/reactions/Heart.png"_s;
    case ReactionType::laugh:
        return u":/assets/reactions/Laugh.png"_s;
    case ReactionType::like:
        return u":/assets/reactions/LIke.png"_s;
    case ReactionType::sad:
        return u":/assets/reactions/Sad.png"_s;
    case ReactionType::surprised:
        return u":/assets/reactions/Surprised.png"_s;
    case ReactionType::none:
        // The bar does not ask for none, so the empty path below is not loaded there.
        break;
    }
    return {};
}

} // namespace

QString reactionNameOf(ReactionType type)
{
    // A value that is not among the enum's wire members gets an empty name.
    for (const auto &member : values::enumWireMembers<ReactionType>())
        if (member.value == type)
            return u"reaction:"_s +
                   QString::fromLatin1(member.name.data(), qsizetype(member.name.size()));
    return {};
}

MeetingReactionsBar::MeetingReactionsBar(const std::function<void(ReactionType)> &chosen,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"reactionsBar"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(4);
    for (const ReactionType type :
         {ReactionType::celebration, ReactionType::clap, ReactionType::dislike, ReactionType::fire,
          ReactionType::heart, ReactionType::laugh, ReactionType::like, ReactionType::sad,
          ReactionType::surprised}) {
        auto *image = new QLabel;
        // A square picture is scaled to device pixels, 64 by 64 at a ratio of 2, and
        // setScaledContents then fits it into the 32 by 32 label, which keeps it sharp. The ratio
        // is read once, at construction.
        image->setPixmap(QPixmap(imageOf(type))
                             .scaled(QSize(kImageSize, kImageSize) * devicePixelRatio(),
                                     Qt::KeepAspectRatio, Qt::SmoothTransformation));
        image->setFixedSize(kImageSize, kImageSize);
        image->setScaledContents(true);
        // chosen is captured by copy, since the reference given to the constructor may be gone by
        // the time of a tap.
        auto *button = new ui::PlainTapArea(image, [chosen, type] { chosen(type); });
        button->setObjectName(reactionNameOf(type));
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button);
    }
}

void MeetingReactionsBar::paintEvent(QPaintEvent *)
{
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
