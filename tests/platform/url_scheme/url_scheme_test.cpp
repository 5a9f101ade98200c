#include "platform/url_scheme/register_deep_link_scheme.h"
#include "platform/url_scheme/xdg_url_scheme_registrar.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

QString execLineOf(const QString &entry)
{
    for (const QString &line : entry.split(u'\n')) {
        if (line.startsWith(u"Exec="_s))
            return line;
    }
    return {};
}

TEST(DesktopEntry, QuotesTheProgramPathAsTheSpecificationOfDesktopEntriesAsks)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"/opt/kelvara/kelvara_client", uR"(Exec="/opt/kelvara/kelvara_client" %u)"},
        {u"/home/a b/kelvara", uR"(Exec="/home/a b/kelvara" %u)"},
        {u"/tmp/$HOME\"`x`/k", uR"(Exec="/tmp/\\$HOME\\"\\`x\\`/k" %u)"},
        {u"/tmp/100%/k", uR"(Exec="/tmp/100%%/k" %u)"},
        {u"/tmp/back\\slash", uR"(Exec="/tmp/back\\\\slash" %u)"},
    };
    for (const auto &[path, exec] : cases) {
        const auto entry = desktopEntryText(u"kelvara"_s, QString::fromUtf16(path));
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(execLineOf(*entry), QString::fromUtf16(exec));
        EXPECT_TRUE(entry->contains(u"\nMimeType=x-scheme-handler/kelvara;\n"_s));
    }
    EXPECT_FALSE(desktopEntryText(u"kelvara"_s, u"/tmp/evil\nExec=rm -rf ~"_s).has_value());
    EXPECT_FALSE(desktopEntryText(u"kelvara"_s, QString()).has_value());
}

TEST(MimeApps, SetsTheDefaultHandlerAndKeepsEverythingElse)
{
    const QString mime = u"x-scheme-handler/kelvara"_s;
    const QString handler = u"kelvara-url-handler.desktop"_s;
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"", u"[Default Applications]\nx-scheme-handler/kelvara=kelvara-url-handler.desktop\n"},
        {u"[Added Associations]\ntext/html=firefox.desktop\n",
         u"[Added Associations]\ntext/html=firefox.desktop\n\n[Default Applications]\n"
         u"x-scheme-handler/kelvara=kelvara-url-handler.desktop\n"},
        {u"[Default "
         u"Applications]\ntext/html=firefox.desktop\nx-scheme-handler/kelvara=old.desktop\n"
         u"[Removed Associations]\nx-scheme-handler/kelvara=other.desktop\n",
         u"[Default Applications]\ntext/html=firefox.desktop\n"
         u"x-scheme-handler/kelvara=kelvara-url-handler.desktop\n"
         u"[Removed Associations]\nx-scheme-handler/kelvara=other.desktop\n"},
    };
    for (const auto &[before, after] : cases) {
        const QString result = withDefaultHandler(QString::fromUtf16(before), mime, handler);
        EXPECT_EQ(result, QString::fromUtf16(after));
        EXPECT_EQ(withDefaultHandler(result, mime, handler), result); // rewriting changes nothing
    }
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(XdgRegistrar, RegistersForTheCurrentUserAndFollowsTheProgram)
{
    QTemporaryDir home;
    const QString data = home.filePath(u"data"_s);
    const QString config = home.filePath(u"config"_s);
    auto registrar = std::make_shared<XdgUrlSchemeRegistrar>(data, config);

    QCoro::waitFor(registerDeepLinkScheme(registrar, u"/old/place/kelvara_client"_s));
    QCoro::waitFor(registerDeepLinkScheme(registrar, u"/new/place/kelvara_client"_s));

    const QString entry = readAll(data + u"/applications/kelvara-url-handler.desktop"_s);
    EXPECT_EQ(execLineOf(entry), uR"(Exec="/new/place/kelvara_client" %u)"_s);
    EXPECT_EQ(readAll(config + u"/mimeapps.list"_s),
              u"[Default Applications]\nx-scheme-handler/kelvara=kelvara-url-handler.desktop\n"_s);
}

TEST(XdgRegistrar, AFolderThatCannotBeWrittenIsReportedAndStartUpGoesOn)
{
    QTemporaryDir home;
    QFile blocker(home.filePath(u"data"_s)); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XdgUrlSchemeRegistrar registrar(home.filePath(u"data"_s), home.filePath(u"config"_s));
    EXPECT_FALSE(registrar.registerScheme(u"kelvara"_s, u"/opt/k"_s).has_value());
    QCoro::waitFor(registerDeepLinkScheme(
        std::make_shared<XdgUrlSchemeRegistrar>(home.filePath(u"data"_s), home.filePath(u"c"_s)),
        u"/opt/k"_s)); // completes, only logs
}

} // namespace
} // namespace kelvara::platform
