#include "core/window/window_geometry.h"

#include "base/values/json_form.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

// Qt's largest widget size; beyond it a size or an offset overflows the window's int frame.
constexpr double kMaxCoordinate = 16'777'215;

Failure formatFailure(const QString &key, const QString &message)
{
    return JsonFormatFailure{key, message, u"WindowGeometry"_s};
}

FailureOr<double> realAt(const Json &object, const char *map, const char *key)
{
    const QString path = QString::fromLatin1(map) + u'.' + QString::fromLatin1(key);
    const auto found = object.find(key);
    if (found == object.end())
        return failureOf(
            formatFailure(path, u"Required keys are missing: "_s + QString::fromLatin1(key)));
    if (!found->is_number_float())
        return failureOf(formatFailure(path, u"Expected a real number"_s));
    const double value = found->get<double>();
    if (!(std::abs(value) <= kMaxCoordinate)) // NaN too
        return failureOf(formatFailure(path, u"Out of the screen's range"_s));
    return value;
}

FailureOr<std::pair<double, double>> pairAt(const Json &json, const char *map, const char *first,
                                            const char *second)
{
    const auto found = json.find(map);
    if (found == json.end() || !found->is_object())
        return failureOf(formatFailure(QString::fromLatin1(map), u"Expected an object"_s));
    const auto a = realAt(*found, map, first);
    if (!a)
        return failureOf(a.error());
    const auto b = realAt(*found, map, second);
    if (!b)
        return failureOf(b.error());
    return std::pair{*a, *b};
}

} // namespace

Json sizeToJson(QSizeF size)
{
    Json object = Json::object();
    object["width"] = double(size.width());
    object["height"] = double(size.height());
    return object;
}

Json offsetToJson(QPointF offset)
{
    Json object = Json::object();
    object["dx"] = double(offset.x());
    object["dy"] = double(offset.y());
    return object;
}

Json windowGeometryToJson(const WindowGeometry &geometry)
{
    Json object = Json::object();
    object["size"] = sizeToJson(geometry.size);
    object["position"] = offsetToJson(geometry.position);
    object["lastIsFullScreen"] = geometry.lastIsFullScreen;
    if (geometry.lastIsMaximized)
        object["lastIsMaximized"] = true;
    return object;
}

FailureOr<WindowGeometry> windowGeometryFromJson(const Json &json)
{
    if (!json.is_object())
        return failureOf(formatFailure({}, u"Expected an object"_s));
    const auto size = pairAt(json, "size", "width", "height");
    if (!size)
        return failureOf(size.error());
    const auto position = pairAt(json, "position", "dx", "dy");
    if (!position)
        return failureOf(position.error());
    const auto fullScreen = json.find("lastIsFullScreen");
    if (fullScreen == json.end() || !fullScreen->is_boolean())
        return failureOf(formatFailure(u"lastIsFullScreen"_s, u"Expected a truth value"_s));
    const auto maximized = json.find("lastIsMaximized");
    if (maximized != json.end() && !maximized->is_boolean())
        return failureOf(formatFailure(u"lastIsMaximized"_s, u"Expected a truth value"_s));
    return WindowGeometry{QSizeF(size->first, size->second),
                          QPointF(position->first, position->second), fullScreen->get<bool>(),
                          maximized != json.end() && maximized->get<bool>()};
}

} // namespace kelvara::core
