/*
 * Checks how the link scheme is registered with the Linux desktop for the current user. Two text
 * functions are tested on their own, one making the desktop entry and one setting the handler in
 * mimeapps.list; the registrar then has to bring both texts to disk below a data and a config
 * folder passed to it. Temporary folders take the place of the user's own, so the real settings
 * stay out of reach. The fixture tests put an obstacle where one of the two files belongs,
 * register, and compare the result with the state recorded just before.
 */
#include "platform/url_scheme/register_deep_link_scheme.h"
#include "platform/url_scheme/xdg_url_scheme_registrar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

// Returns the first such line whole, with its escapes untouched, so that callers compare exactly
// what the desktop will read. Without one the result is null, which fails the comparison in the
// caller.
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
    // Two layers of escaping add up. Inside the quotes a backslash goes before each dollar sign,
    // quote, backtick and backslash, and then every backslash is doubled because the value is a
    // string: $ becomes \$ and then \\$, while one backslash ends up as four. A percent sign is
    // doubled so that it is not read as a field code, and %u itself stays outside the quotes.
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
    // A line break in the path would start a second Exec line of its own, so such a path gives no
    // entry at all, and neither does an empty one.
    EXPECT_FALSE(desktopEntryText(u"kelvara"_s, u"/tmp/evil\nExec=rm -rf ~"_s).has_value());
    EXPECT_FALSE(desktopEntryText(u"kelvara"_s, QString()).has_value());
}

// Only the scheme's line under [Default Applications] is added or changed; every other byte
// (line ends, spacing, comments, text in any script, a missing last line end) stays.
TEST(MimeApps, SetsTheDefaultHandlerAndKeepsEveryOtherByte)
{
    const QByteArray mime = "x-scheme-handler/kelvara";
    const QByteArray handler = "kelvara-url-handler.desktop";
    // Each pair is the file before and after. A missing section is appended after a blank line,
    // and a missing last line end is supplied first. In an existing section a new line goes
    // directly below the heading and takes over its CRLF. The same key under [Removed
    // Associations] stays as it is, and a line that already names the handler keeps its spacing.
    const std::pair<const char *, const char *> cases[] = {
        {"", "[Default Applications]\nx-scheme-handler/kelvara=kelvara-url-handler.desktop\n"},
        {"[Added Associations]\ntext/html=firefox.desktop\n",
         "[Added Associations]\ntext/html=firefox.desktop\n\n[Default Applications]\n"
         "x-scheme-handler/kelvara=kelvara-url-handler.desktop\n"},
        {"[Added Associations]\ntext/html=firefox.desktop",
         "[Added Associations]\ntext/html=firefox.desktop\n\n[Default Applications]\n"
         "x-scheme-handler/kelvara=kelvara-url-handler.desktop\n"},
        {"[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/kelvara=old.desktop\n"
         "[Removed Associations]\nx-scheme-handler/kelvara=other.desktop\n",
         "[Default Applications]\ntext/html=firefox.desktop\n"
         "x-scheme-handler/kelvara=kelvara-url-handler.desktop\n"
         "[Removed Associations]\nx-scheme-handler/kelvara=other.desktop\n"},
        {"[Default Applications]\r\ntext/html=firefox.desktop\r\n",
         "[Default Applications]\r\nx-scheme-handler/kelvara=kelvara-url-handler.desktop\r\n"
         "text/html=firefox.desktop\r\n"},
        {"[Default Applications]\r\nx-scheme-handler/kelvara=old.desktop\r\n",
         "[Default Applications]\r\nx-scheme-handler/kelvara=kelvara-url-handler.desktop\r\n"},
        {"[Default Applications]", "[Default Applications]\n"
                                   "x-scheme-handler/kelvara=kelvara-url-handler.desktop\n"},
        {"# \xc3\xbc\xe2\x82\xac  kept\n\n\n[Default Applications]\n"
         "text/html =  firefox.desktop;  \n"
         "x-scheme-handler/kelvara = kelvara-url-handler.desktop\n\n",
         "# \xc3\xbc\xe2\x82\xac  kept\n\n\n[Default Applications]\n"
         "text/html =  firefox.desktop;  \n"
         "x-scheme-handler/kelvara = kelvara-url-handler.desktop\n\n"},
    };
    for (const auto &[before, after] : cases) {
        const QByteArray result = withDefaultHandler(QByteArray(before), mime, handler);
        EXPECT_EQ(result, QByteArray(after)) << before;
        // Registration may run again on a file it has already changed, so a second pass must find
        // its own line instead of adding another.
        EXPECT_EQ(withDefaultHandler(result, mime, handler), result) << "rewriting changes nothing";
    }
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file shows up as a failed
    // comparison in the caller.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(XdgRegistrar, RegistersForTheCurrentUserAndFollowsTheProgram)
{
    QTemporaryDir home;
    const QString data = home.filePath(u"data"_s);
    const QString config = home.filePath(u"config"_s);
    auto registrar = std::make_shared<XdgUrlSchemeRegistrar>(data, config);

    QCoro::waitFor(registerDeepLinkScheme(registrar, u"/old/place/kelvara_client"_s));
    // The second call stands for a program that has moved. Only the entry holds the program's
    // path, so its Exec line changes, while mimeapps.list names the entry file and must still hold
    // a single line.
    QCoro::waitFor(registerDeepLinkScheme(registrar, u"/new/place/kelvara_client"_s));

    const QString entry = readAll(data + u"/applications/kelvara-url-handler.desktop"_s);
    EXPECT_EQ(execLineOf(entry), uR"(Exec="/new/place/kelvara_client" %u)"_s);
    EXPECT_EQ(readAll(config + u"/mimeapps.list"_s),
              u"[Default Applications]\nx-scheme-handler/kelvara=kelvara-url-handler.desktop\n"_s);
}

TEST(XdgRegistrar, AFolderThatCannotBeWrittenIsReportedAndStartUpGoesOn)
{
    QTemporaryDir home;
    // No folder can be made below a plain file, not even by root, so this failure does not depend
    // on permission bits.
    QFile blocker(home.filePath(u"data"_s)); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    XdgUrlSchemeRegistrar registrar(home.filePath(u"data"_s), home.filePath(u"config"_s));
    // The registrar itself returns the error; the wrapper called next has to swallow the same
    // failure and still run to its end.
    EXPECT_FALSE(registrar.registerScheme(u"kelvara"_s, u"/opt/k"_s).has_value());
    QCoro::waitFor(registerDeepLinkScheme(
        std::make_shared<XdgUrlSchemeRegistrar>(home.filePath(u"data"_s), home.filePath(u"c"_s)),
        u"/opt/k"_s)); // completes, only logs
}

// What stands at either file's place, as the state files meet it. mimeapps.list is the
// desktop's: anything but a text file we may write is left be and nothing is registered. The
// desktop entry is ours: what stands there is moved aside and a fresh file written. Either way
// nothing outside is written, nothing blocks, and mimeapps.list keeps its other bytes.
class XdgRegistrarFiles : public ::testing::Test {
protected:
    XdgRegistrarFiles()
    {
        QDir().mkpath(m_home.filePath(u"data/applications"_s));
        QDir().mkpath(m_home.filePath(u"config"_s));
    }

    [[nodiscard]] QString mimeapps() const { return m_home.filePath(u"config/mimeapps.list"_s); }
    [[nodiscard]] QString entry() const
    {
        return m_home.filePath(u"data/applications/kelvara-url-handler.desktop"_s);
    }
    [[nodiscard]] QString outsideFile() const { return m_outside.filePath(u"precious"_s); }
    // Never created by the tests, so if it exists after a registration, something was written
    // through the link that points to it.
    [[nodiscard]] QString danglingTarget() const { return m_outside.filePath(u"none"_s); }

    // A failed ASSERT leaves only this helper, not the test that called it. Opening with WriteOnly
    // cuts an existing file to nothing first.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The registration, failed when it does not end within a bound. A blocked one is freed
    // (each pipe is opened for writing) so that the test ends.
    std::expected<void, QString> registerPromptly(const QString &program)
    {
        XdgUrlSchemeRegistrar registrar(m_home.filePath(u"data"_s), m_home.filePath(u"config"_s));
        // Runs on a second thread so that this one can watch the time. The captured references
        // stay valid because get() is reached before the function returns.
        auto running = std::async(std::launch::async, [&registrar, &program] {
            return registrar.registerScheme(u"kelvara"_s, program);
        });
        if (running.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
            ADD_FAILURE() << "the registration was still running after 2 s";
            for (const QString &path : {mimeapps(), entry()}) {
                // Opening a pipe for writing releases a reader that is blocked in its own open,
                // and the close then gives it the end of the file. With O_NONBLOCK the call fails
                // at once when nobody reads, instead of blocking this thread too. The release is
                // needed because get(), like the destructor of a future from std::async, waits for
                // the thread.
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        }
        return running.get();
    }

    QTemporaryDir m_home;
    QTemporaryDir m_outside;
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(XdgRegistrarFiles, WhateverStandsThereNothingOutsideIsWrittenAndNothingBlocks)
{
    // Mixes LF with one CRLF, a comment outside ASCII and spaces around the equals sign, so that
    // any tidying of the file would show in the byte comparison.
    const QByteArray theirs = "[Added Associations]\ntext/html=firefox.desktop;\n\n"
                              "[Default Applications]\n# \xc3\xbc kept\r\n"
                              "text/html = firefox.desktop\n";
    // The same bytes with one line inserted right below the section heading.
    const QByteArray registered = "[Added Associations]\ntext/html=firefox.desktop;\n\n"
                                  "[Default Applications]\n"
                                  "x-scheme-handler/kelvara=kelvara-url-handler.desktop\n"
                                  "# \xc3\xbc kept\r\ntext/html = firefox.desktop\n";
    // The fixed seed gives the same 4096 bytes, that is 1024 values of four bytes, in every run.
    QByteArray garbage(4096, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    // The execute bit stays because a folder without it cannot be entered, and then even lstat on
    // the file inside would fail.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    const auto writable = readOnly | QFileDevice::WriteOwner;
    struct Place {
        const char *name;
        std::function<void(const QString &)> make;
        std::function<void(const QString &)> undo = {};
    };
    const std::vector<Place> places = {
        {"symlink", [&](const QString &path) { QFile::link(outsideFile(), path); }},
        {"dangling link", [&](const QString &path) { QFile::link(danglingTarget(), path); }},
        {"folder", [](const QString &path) { QDir().mkpath(path + u"/inner"_s); }},
        {"fifo", [](const QString &path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }},
        {"empty", [](const QString &path) { write(path, {}); }},
        {"garbage", [&](const QString &path) { write(path, garbage); }},
        {"200 MB",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Sets the length to 209715200 bytes without writing any data, so the case costs
             // hardly any disk space.
             ASSERT_TRUE(file.resize(qint64{200} * 1024 * 1024)); // sparse
         }},
        {"read-only file",
         [&](const QString &path) {
             write(path, theirs);
             QFile::setPermissions(path, QFileDevice::ReadOwner);
         },
         [](const QString &path) { QFile::setPermissions(path, QFileDevice::WriteOwner); }},
        {"read-only folder",
         [&](const QString &path) {
             write(path, theirs);
             QFile::setPermissions(QFileInfo(path).absolutePath(), readOnly);
         },
         [&](const QString &path) {
             // The write permission has to come back, or the next round could not empty the
             // folder.
             QFile::setPermissions(QFileInfo(path).absolutePath(), writable);
         }},
    };
    // Made by the same function the registrar's entry is compared with, so this test is about
    // where the text lands; its content is covered by the DesktopEntry test. The path is a valid
    // one, so there is a value to take.
    const QString entryText = *desktopEntryText(u"kelvara"_s, u"/opt/k"_s);
    // Nine obstacles at two places make 18 rounds, each named in the trace.
    for (const bool atMimeapps : {true, false}) {
        for (const Place &place : places) {
            const std::string name =
                std::string(atMimeapps ? "mimeapps.list: " : "entry: ") + place.name;
            SCOPED_TRACE(name);
            // Each round starts from empty folders, so that nothing left by the one before, such
            // as an entry moved aside, can affect the result.
            QDir(m_home.path()).removeRecursively();
            QDir().mkpath(m_home.filePath(u"data/applications"_s));
            QDir().mkpath(m_home.filePath(u"config"_s));
            QDir(m_outside.path()).removeRecursively();
            QDir().mkpath(m_outside.path());
            write(outsideFile(), "precious");
            const QString path = atMimeapps ? mimeapps() : entry();
            // In the entry rounds the list is an ordinary file, so a refusal can only come from
            // what stands at the entry's place.
            if (!atMimeapps)
                write(mimeapps(), theirs);
            place.make(path);
            struct stat before {};
            // lstat describes a link itself. With stat the dangling link would fail here, and for
            // the other link the target would be recorded.
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
            // Only a regular file is read: opening the pipe for reading would block the test
            // itself.
            const QByteArray bytesBefore = S_ISREG(before.st_mode) ? bytesOf(path) : QByteArray();

            const auto result = registerPromptly(u"/opt/k"_s);
            if (place.undo)
                place.undo(path);

            EXPECT_EQ(bytesOf(outsideFile()), "precious");
            EXPECT_FALSE(QFileInfo::exists(danglingTarget()));
            // An empty mimeapps.list takes the section; the entry's place is always ours.
            const bool registers = !atMimeapps ? !QByteArrayView(place.name).startsWith("read")
                                               : QByteArrayView(place.name) == "empty";
            // The expectation hangs on the case names: at the entry's place, names beginning with
            // "read" are expected to fail, and for mimeapps.list only "empty" succeeds. Renaming
            // or adding a case can therefore change what is expected.
            EXPECT_EQ(result.has_value(), registers);
            if (registers) {
                const QFileInfo written(entry());
                // isFile follows links, so a link to a regular file would pass without the second
                // condition.
                EXPECT_TRUE(written.isFile() && !written.isSymLink());
                EXPECT_EQ(bytesOf(entry()), entryText.toUtf8());
                EXPECT_EQ(bytesOf(mimeapps()),
                          atMimeapps ? QByteArray("[Default Applications]\nx-scheme-handler/"
                                                  "kelvara=kelvara-url-handler.desktop\n")
                                     : registered);
                continue;
            }
            // Left be: the same thing in the same place, and no entry without the list's line.
            struct stat after {};
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
            // An unchanged inode shows that the file was not replaced by a copy with the same
            // content.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
            // Contents are compared only below 1 MiB; for the 200 MB file the inode and the size
            // have to do.
            if (S_ISREG(before.st_mode) && before.st_size < qint64{1024} * 1024) {
                EXPECT_EQ(bytesOf(path), bytesBefore);
            }
            // The two files go together: a list that cannot be used means no entry, and an entry
            // that cannot be written leaves the list without the new line.
            if (atMimeapps) {
                EXPECT_FALSE(QFileInfo::exists(entry()));
            } else {
                EXPECT_EQ(bytesOf(mimeapps()), theirs);
            }
        }
    }
}

} // namespace
} // namespace kelvara::platform
