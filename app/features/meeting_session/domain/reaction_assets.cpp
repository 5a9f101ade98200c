/*
 * Builds asset paths for reactions from one shared table of names, so the picture and the
 * animation differ only in folder, extension and the spelling of one picture.
 */
#include "features/meeting_session/domain/reaction_assets.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace {

using models::ReactionType;

// The file name of a reaction's assets; like's picture is shipped as "LIke.png".
QString assetNameOf(ReactionType type)
{
    // There is no default case, so a compiler with switch warnings on can point out a reaction
    // added without a name.
    switch (type) {
    case ReactionType::celebration:
        return u"Celebration"_s;
    case ReactionType::clap:
        return u"Clap"_s;
    case ReactionType::dislike:
        return u"Dislike"_s;
    case ReactionType::fire:
        return u"Fire"_s;
    case ReactionType::heart:
        return u"Heart"_s;
    case ReactionType::laugh:
        return u"Laugh"_s;
    case ReactionType::like:
        return u"Like"_s;
    case ReactionType::sad:
        return u"Sad"_s;
    case ReactionType::surprised:
        return u"Surprised"_s;
    case ReactionType::none:
        break;
    }
    // The empty name is the sign for "no asset" that both path functions test.
    return {};
}

} // namespace

QString reactionImageAsset(ReactionType type)
{
    const QString name = assetNameOf(type);
    // Without this check, none would give the path "assets/reactions/.png".
    if (name.isEmpty())
        return {};
    // The odd spelling applies to the picture alone: like gives "assets/reactions/LIke.png" here
    // but "assets/lottie/reactions/Like.json" for the animation.
    return u"assets/reactions/"_s + (type == ReactionType::like ? u"LIke"_s : name) + u".png"_s;
}

QString reactionAnimationAsset(ReactionType type)
{
    const QString name = assetNameOf(type);
    return name.isEmpty() ? QString() : u"assets/lottie/reactions/"_s + name + u".json"_s;
}

} // namespace kelvara::room
