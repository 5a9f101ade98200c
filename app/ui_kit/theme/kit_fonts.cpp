#include "ui_kit/theme/kit_fonts.h"

#include "ui_kit/theme/text_style_sets.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

using namespace Qt::StringLiterals;

inline void initUiKitAssets()
{
    Q_INIT_RESOURCE(ui_kit_assets);
}

namespace kelvara::ui {

const QStringList &registerKitFonts()
{
    static const QStringList families = [] {
        initUiKitAssets();
        QStringList loaded;
        for (const auto *file : {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-Italic.otf",
                                 "Manrope-Regular.ttf", "Manrope-Medium.ttf"}) {
            const QString path = u":/assets/fonts/"_s + QLatin1StringView(file);
            // Stored uncompressed, the font is read where the library maps it: a copy of each
            // on the heap would stay for the whole run.
            const QResource stored(path);
            const int id =
                stored.isValid() && stored.compressionAlgorithm() == QResource::NoCompression
                    ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                          reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size())))
                    : QFontDatabase::addApplicationFont(path);
            loaded << QFontDatabase::applicationFontFamilies(id).value(0);
        }
        QFont::insertSubstitution(kDefaultFontFamily, QStringLiteral("Inter"));
        QFont::insertSubstitution(kBrandFontFamily, QStringLiteral("Manrope"));
        return loaded;
    }();
    return families;
}

} // namespace kelvara::ui
