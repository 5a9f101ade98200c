// Every icon the application names is in the embedded resources: a name missing there draws
// nothing, silently.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(IconAssetsTest, EveryIconNamedInTheSourcesIsEmbedded)
{
    const QRegularExpression named(uR"((?:size\d+|others)/ic_[a-z0-9_]+\.svg)"_s);
    QStringList missing;
    int seen = 0;
    QDirIterator files(QStringLiteral(KELVARA_APP_DIR), {u"*.cpp"_s, u"*.h"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &match : named.globalMatch(text)) {
            ++seen;
            const QString asset = u":/assets/new_icons/"_s + match.captured();
            if (!QFile::exists(asset) && !missing.contains(asset))
                missing.append(asset);
        }
    }
    EXPECT_GT(seen, 50) << "the sources were read";
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", "_s).toStdString();
}
