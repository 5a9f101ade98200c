/*
 * Checks which addresses may leave the application and through which method: a classification by
 * scheme, the desktop launcher that opens one kind per method, and the helpers that decide between
 * the two. The desktop launcher is only asked to open what it must refuse, so a passing run starts
 * no browser or mail program. Openings that should succeed go to a recording fake, whose asked and
 * opened lists are then compared.
 */
#include "platform/url_launcher/url_launcher.h"
#include "support/fake_url_launcher.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

TEST(UrlLauncher, OnlyTheAllowListHasAKindWhateverTheLetterCase)
{
    // The scheme alone does not decide: https without a host and mailto without a recipient have
    // no kind either. QUrl lowers the scheme while parsing, so HTTPS and WhatsApp arrive as https
    // and whatsapp.
    const std::vector<std::pair<QString, std::optional<LinkKind>>> cases{
        {u"HTTPS://b.io/a"_s, LinkKind::Web},
        {u"http://127.0.0.1:8080"_s, LinkKind::Web},
        {u"https:///no-host"_s, std::nullopt},
        {u"MailTo:ann@b.io"_s, LinkKind::Mail},
        {u"mailto:"_s, std::nullopt},
        {u"WhatsApp://send?text=x"_s, LinkKind::Messenger},
        {u"tg://msg_url?url=x"_s, LinkKind::Messenger},
        {u"file:///etc/passwd"_s, std::nullopt},
        {u"javascript:alert(1)"_s, std::nullopt},
        {u"data:text/html,hi"_s, std::nullopt},
        {u"kelvara://join/1"_s, std::nullopt},
    };
    for (const auto &[address, kind] : cases)
        EXPECT_EQ(linkKindOf(QUrl(address)), kind) << address.toStdString();
}

TEST(UrlLauncher, EachOpenRefusesTheOtherKinds)
{
    DesktopUrlLauncher desktop;
    EXPECT_FALSE(desktop.openWebAddress(QUrl(u"mailto:ann@b.io"_s)));
    EXPECT_FALSE(desktop.openWebAddress(QUrl(u"tg://msg_url?url=x"_s)));
    EXPECT_FALSE(desktop.openMailAddress(QUrl(u"https://b.io"_s)));
    EXPECT_FALSE(desktop.openMessengerAddress(QUrl(u"https://b.io"_s)));
    // A relative path would depend on the working directory of the process, so only the form of
    // the path is at stake here.
    EXPECT_FALSE(desktop.openLocalFile(u"relative.pdf"_s));
    EXPECT_FALSE(desktop.openLocalFolder(u"relative"_s));

    // A document's links open as web pages or mail, never as a messenger or a script.
    testing::FakeUrlLauncher fake;
    for (const QString &address :
         {u"https://b.io/terms"_s, u"mailto:help@b.io"_s, u"tg://msg_url?url=x"_s,
          u"javascript:alert(1)"_s, u"file:///etc/passwd"_s})
        openDocumentLink(fake, QUrl(address));
    // Comparing the whole list shows both the order of the two accepted links and that the three
    // others left no trace.
    EXPECT_EQ(fake.opened,
              (QList<QUrl>{QUrl(u"https://b.io/terms"_s), QUrl(u"mailto:help@b.io"_s)}));
}

// A stand-in for xdg-mime that knows a handler for whatsapp only.
QString writeMimeQuery(const QTemporaryDir &folder)
{
    QString path = folder.filePath(u"mime-query"_s);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // For another scheme the script prints nothing yet still exits with 0, so the answer has to
    // come from the output and not from the exit code.
    script.write("#!/bin/sh\n"
                 "[ \"$1 $2\" = \"query default\" ] || exit 2\n"
                 "[ \"$3\" = x-scheme-handler/whatsapp ] && echo whatsapp.desktop\n"
                 "exit 0\n");
    // Closing flushes the text and ends the write access; Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(UrlLauncher, CanOpenAsksTheSystemForSchemesOtherThanTheWeb)
{
    QTemporaryDir folder;
    DesktopUrlLauncher desktop(writeMimeQuery(folder));
    EXPECT_TRUE(QCoro::waitFor(desktop.canOpen(QUrl(u"WHATSAPP://send?text=x"_s))));
    EXPECT_FALSE(QCoro::waitFor(desktop.canOpen(QUrl(u"tg://msg_url?url=x"_s))));
    // The script prints nothing for https, so this yes cannot come from the query.
    EXPECT_TRUE(QCoro::waitFor(desktop.canOpen(QUrl(u"https://b.io"_s))));
    EXPECT_FALSE(QCoro::waitFor(desktop.canOpen(QUrl(u"javascript:alert(1)"_s))));

    // A query program that cannot be started counts as no handler, even for the scheme the script
    // knows.
    DesktopUrlLauncher withoutQuery(folder.filePath(u"missing"_s));
    EXPECT_FALSE(QCoro::waitFor(withoutQuery.canOpen(QUrl(u"whatsapp://send?text=x"_s))));
}

TEST(UrlLauncher, OpenWhenAbleAsksFirstAndKeepsToTheKind)
{
    auto fake = std::make_shared<testing::FakeUrlLauncher>();
    const QUrl whatsapp(u"whatsapp://send?text=x"_s);
    EXPECT_FALSE(QCoro::waitFor(openWhenAble(fake, whatsapp, LinkKind::Messenger)));
    EXPECT_EQ(fake->asked, QList<QUrl>{whatsapp});
    EXPECT_TRUE(fake->opened.isEmpty());

    fake->installed.insert(u"whatsapp"_s);
    EXPECT_TRUE(QCoro::waitFor(openWhenAble(fake, whatsapp, LinkKind::Messenger)));
    EXPECT_EQ(fake->opened, QList<QUrl>{whatsapp});

    // Of another kind than asked for: not even asked.
    EXPECT_FALSE(QCoro::waitFor(openWhenAble(fake, whatsapp, LinkKind::Web)));
    // The two entries come from the calls above; the third call is refused before the launcher is
    // asked.
    EXPECT_EQ(fake->asked.size(), 2);
}

} // namespace
} // namespace kelvara::platform
