#include "ui_kit/theme/kit_fonts.h"

#include "ui_kit/theme/text_style_sets.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

inline void initUiKitAssets()
{
    Q_INIT_RESOURCE(ui_kit_assets);
}

namespace kelvara::ui {

void registerKitFonts()
{
    static const bool done = [] {
        initUiKitAssets();
        for (const auto *file : {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-Italic.otf",
                                 "Manrope-Regular.ttf", "Manrope-Medium.ttf"})
            QFontDatabase::addApplicationFont(u":/assets/fonts/"_s + QLatin1StringView(file));
        QFont::insertSubstitution(kDefaultFontFamily, QStringLiteral("Inter"));
        QFont::insertSubstitution(kBrandFontFamily, QStringLiteral("Manrope"));
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace kelvara::ui
