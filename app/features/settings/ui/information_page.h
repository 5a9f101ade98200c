#pragma once

#include "features/settings/domain/settings_texts.h"
#include "features/settings/ui/settings_services.h"

#include <QScrollArea>

namespace kelvara::settings {

// The two shipped documents, each opened by its row.
class InformationPage final : public QScrollArea {
    Q_OBJECT
public:
    InformationPage(const SettingsServices &services, const SettingsTexts &texts,
                    QWidget *parent = nullptr);
};

} // namespace kelvara::settings
