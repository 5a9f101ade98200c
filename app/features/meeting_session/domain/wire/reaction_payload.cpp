/*
 * Decodes a reaction received as JSON bytes and maps a reaction type to its asset paths. Decoding
 * goes from cheap to costly checks, size, then JSON form, then fields, and gives nothing at the
 * first one that fails. Both asset functions build on assetNameOf, whose empty name for none
 * becomes an empty path.
 */
#include "features/meeting_session/domain/wire/reaction_payload.h"

#include "base/values/json_form.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace {

using models::ReactionType;

// The file name of a reaction's assets; like's picture is shipped as "LIke.png".
QString assetNameOf(ReactionType type)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a newly added type.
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
    return {};
}

// A reaction that can be drawn: none has no picture, so it is not taken either.
std::optional<ReactionType> drawnReactionOf(const std::string &wire)
{
    for (const auto &member : values::enumWireMembers<ReactionType>())
        if (member.name == wire && member.value != ReactionType::none)
            return member.value;
    return std::nullopt;
}

} // namespace

std::optional<models::RoomReactionPayload> decodeRoomReactionPayload(QByteArrayView bytes)
{
    if (bytes.size() > kMaxReactionPayloadBytes)
        return std::nullopt;
    // The parser refuses ill-formed UTF-8 inside strings and any non-ASCII byte outside them.
    const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // With exceptions turned off, malformed input comes back as a discarded value, which is not an
    // object, so this one test also covers parse errors.
    if (!json.is_object())
        return std::nullopt;
    const auto name = json.find("displayName");
    const auto type = json.find("reactionType");
    if (name == json.end() || !name->is_string() || type == json.end() || !type->is_string())
        return std::nullopt;
    const auto reaction = drawnReactionOf(type->get<std::string>());
    if (!reaction)
        return std::nullopt;
    models::RoomReactionPayload payload{QString::fromStdString(name->get<std::string>()), *reaction,
                                        std::nullopt};
    const auto x = json.find("xPos");
    // nextafter gives the largest double below 1, which keeps the upper end open: 1.0 becomes just
    // under 1, -0.2 becomes 0.0 and 0.4 stays as it is.
    if (x != json.end() && x->is_number() && std::isfinite(x->get<double>()))
        payload.xPos = std::clamp(x->get<double>(), 0.0, std::nextafter(1.0, 0.0));
    return payload;
}

QString reactionImageAsset(ReactionType type)
{
    const QString name = assetNameOf(type);
    if (name.isEmpty())
        return {};
    // Only the picture path takes the odd spelling: like gives assets/reactions/LIke.png here, but
    // assets/lottie/reactions/Like.json for the animation.
    return u"assets/reactions/"_s + (type == ReactionType::like ? u"LIke"_s : name) + u".png"_s;
}

QString reactionAnimationAsset(ReactionType type)
{
    const QString name = assetNameOf(type);
    return name.isEmpty() ? QString() : u"assets/lottie/reactions/"_s + name + u".json"_s;
}

} // namespace kelvara::room
