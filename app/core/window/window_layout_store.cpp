#include "core/window/window_layout_store.h"

#include "base/values/json_form.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcWindowLayout, "kelvara.window")

constexpr auto kLayoutKey = "windowLayout";
} // namespace

QCoro::Task<FailureOr<std::shared_ptr<WindowLayoutStore>>>
WindowLayoutStore::open(std::shared_ptr<SerialWorker> worker, QString folder)
{
    const QString name = u"windowLayoutBox"_s;
    auto opening = JsonBox::open(std::move(worker), std::move(folder), name);
    auto box = co_await std::move(opening);
    if (!box)
        co_return failureOf(box.error());
    co_return std::make_shared<WindowLayoutStore>(std::move(*box));
}

WindowLayoutStore::WindowLayoutStore(std::shared_ptr<JsonBox> box)
    : m_box(std::move(box))
{
}

std::optional<WindowGeometry> WindowLayoutStore::load() const
{
    const auto stored = m_box->value(kLayoutKey);
    if (!stored)
        return std::nullopt;
    const auto fail = [](const QString &error) {
        qCCritical(lcWindowLayout).noquote() << u"Error loading window layout: "_s + error;
        return std::nullopt;
    };
    if (!stored->is_string())
        return fail(u"the stored layout is no text"_s);
    const Json json = Json::parse(stored->get<std::string>(), nullptr, false);
    if (json.is_discarded())
        return fail(u"the stored layout is no JSON"_s);
    auto geometry = windowGeometryFromJson(json);
    if (!geometry)
        return fail(toText(geometry.error()));
    return *geometry;
}

QCoro::Task<> WindowLayoutStore::save(WindowGeometry geometry)
{
    Json text = windowGeometryToJson(geometry).dump();
    auto saving = m_box->put(kLayoutKey, std::move(text));
    const auto saved = co_await std::move(saving);
    if (!saved)
        qCCritical(lcWindowLayout).noquote()
            << u"Error save window layout: "_s + toText(saved.error());
}

} // namespace kelvara::core
