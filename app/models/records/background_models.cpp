#include "models/records/background_models.h"

#include "base/values/json_form.h"

using namespace Qt::StringLiterals;

namespace kelvara::models {

FailureOr<BackgroundModel> kelvaraFromJson(values::Tag<BackgroundModel>, const Json &json)
{
    if (json.is_object() && !json.contains("created_at") && json.contains("createdAt")) {
        Json adjusted = json;
        adjusted["created_at"] = json["createdAt"];
        return readFields<BackgroundModel>(adjusted);
    }
    return readFields<BackgroundModel>(json);
}

FailureOr<core::BackgroundEntity> toBackgroundOption(const BackgroundModel &model)
{
    bool ok = false;
    const qint64 id = model.id.toLongLong(&ok);
    if (!ok)
        return failureOf(JsonFormatFailure{u"id"_s, u"Not a decimal integer: "_s + model.id,
                                           u"BackgroundModel"_s});
    return core::BackgroundEntity{
        id, model.previewUrl, model.url, model.isSystem, model.selected, model.createdAt};
}

FailureOr<BackgroundsPageEntity> toBackgroundsPage(const GetBackgroundsResponseModel &model)
{
    BackgroundsPageEntity page{model.total, {}};
    for (const BackgroundModel &background : model.backgrounds) {
        if (background.isBlur)
            continue;
        FailureOr<core::BackgroundEntity> entity = toBackgroundOption(background);
        if (!entity)
            return failureOf(entity.error());
        page.backgrounds.append(*entity);
    }
    return page;
}

} // namespace kelvara::models
