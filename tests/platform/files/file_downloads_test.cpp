// Downloads into the Downloads folder, fetched from the local backend over real sockets.
#include "platform/files/file_downloads.h"
#include "support/backend_fixture.h"
#include "uploads/served_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Serves files over plain HTTP and downloads them into a temporary folder that each test starts
// with empty.
class FileDownloadsTest : public BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(backend::LocalBackend &backend) override { files.install(backend.http()); }

    QUrl at(const QString &id) const
    {
        QUrl url = addresses().httpBase();
        url.setPath(u"/files/"_s + id);
        return url;
    }
    // Runs one download to its end, in an event loop, and hands back the written path or the
    // failure. The downloader is new for each call, so only the folder's contents carry over from
    // one fetch to the next. Without a name, the server's header or the address has to supply one.
    FailureOr<QString> fetch(const QUrl &url, std::optional<QString> name = std::nullopt)
    {
        platform::FileDownloads downloads(folder.path());
        return QCoro::waitFor(downloads.download(url, std::move(name)));
    }
    // Hidden files are listed too, so a leftover part file with a leading dot would still be
    // counted.
    QStringList entries() const
    {
        return QDir(folder.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A file that cannot be opened reads as empty. The bodies compared against are never empty, so
    // a failed open cannot pass for a match.
    QByteArray contentOf(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    backend::ServedFiles files;
    QTemporaryDir folder;
};

// Each case pairs a Content-Disposition header with the name expected on disk. The expected names
// all differ because the cases share one folder: a repeated name would be numbered and miss its
// expectation.
TEST_F(FileDownloadsTest, HostileNamesFromTheServerLandInsideTheFolderUnderASafeName)
{
    struct Case {
        std::string disposition;
        QString written;
    };
    // Each letter takes two bytes in UTF-8, so with ".pdf" the name is 300 * 2 + 4 = 604 bytes
    // long, well over the 250 checked below.
    const QString longStem = QString(u"я"_s).repeated(300);
    const std::string longName = "attachment; filename*=UTF-8''" +
                                 QUrl::toPercentEncoding(longStem + u".pdf"_s).toStdString();
    // Folders are dropped for both kinds of slash, and forbidden or control characters become one
    // underscore each: in "a<b>|c?.txt" the four of them give a_b__c_.txt. Device names get an
    // underscore in front whatever their case or extension, while COM10 is not a device name and
    // stays. A name with nothing left, as "..", becomes "file", and the filename* form wins over a
    // plain filename.
    const Case cases[] = {
        {R"(attachment; filename="../../etc/passwd")", u"passwd"_s},
        {R"(attachment; filename=..\..\windows\win.ini)", u"win.ini"_s},
        {R"(attachment; filename="C:report.pdf")", u"C_report.pdf"_s},
        {R"(attachment; filename="CON.txt")", u"_CON.txt"_s},
        {R"(attachment; filename="nul")", u"_nul"_s},
        {R"(attachment; filename="Lpt1.log")", u"_Lpt1.log"_s},
        {R"(attachment; filename="COM10.txt")", u"COM10.txt"_s},
        {R"(attachment; filename="notes. . .")", u"notes"_s},
        {R"(attachment; filename="..")", u"file"_s},
        {R"(attachment; filename="a<b>|c?.txt")", u"a_b__c_.txt"_s},
        {"attachment; filename*=UTF-8''line%0Abreak%07.txt", u"line_break_.txt"_s},
        {"attachment; filename*=UTF-8''%E2%80%AEfdp.exe", u"_fdp.exe"_s}, // right-to-left mark
        {"attachment; filename*=UTF-8''%D0%BE%D1%82%D1%87%D1%91%D1%82.pdf; filename=x.pdf",
         u"отчёт.pdf"_s},
        {"", u"plain.bin"_s}, // the address's last part
    };
    int id = 0;
    for (const Case &c : cases) {
        // The case without a header is served as plain.bin, since its name must come from the
        // address. The others are served as 1, 2 and so on, so no expected name can come from the
        // address by chance.
        const QString name = c.disposition.empty() ? u"plain.bin"_s : QString::number(++id);
        files.put(name.toStdString(),
                  {.body = "body of " + name.toStdString(), .disposition = c.disposition});
        const FailureOr<QString> written = fetch(at(name));
        ASSERT_TRUE(written.has_value()) << c.disposition;
        const QFileInfo file(*written);
        EXPECT_EQ(file.absolutePath(), QDir(folder.path()).absolutePath()) << c.disposition;
        EXPECT_EQ(file.fileName(), c.written) << c.disposition;
        EXPECT_EQ(contentOf(*written), QByteArray("body of ") + name.toUtf8()) << c.disposition;
    }
    // Counted before the long name is fetched, so the folder holds exactly one file per case.
    EXPECT_EQ(entries().size(), std::size(cases))
        << "nothing else, no part file: " << entries().join(u", "_s).toStdString();

    // Too long for a file name: cut in UTF-8 bytes on a whole letter, extension kept.
    files.put("long", {.body = "long", .disposition = longName});
    const FailureOr<QString> written = fetch(at(u"long"_s));
    ASSERT_TRUE(written.has_value());
    const QString longWritten = QFileInfo(*written).fileName();
    // The two bounds together ask for a cut close to the limit: 123 letters and ".pdf" make 123 *
    // 2 + 4 = 250 bytes, while a much shorter stem would fail the second check.
    EXPECT_LE(longWritten.toUtf8().size(), 250);
    EXPECT_GT(longWritten.toUtf8().size(), 240);
    // A cut through the middle of a letter would leave a broken character before the extension.
    EXPECT_TRUE(longWritten.endsWith(u"яя.pdf"_s)) << longWritten.toStdString();
}

TEST_F(FileDownloadsTest, AnExistingFileIsNeverOverwrittenAndTheCallersNameWins)
{
    // Stands for a file the user already has; its content is checked again after the downloads.
    QFile kept(QDir(folder.path()).filePath(u"scan.pdf"_s));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("mine");
    kept.close();
    files.put("scan", {.body = "new", .disposition = R"(attachment; filename="other.pdf")"});
    // The same fetch twice: the first finds scan.pdf taken, the second finds scan (1).pdf taken as
    // well. The server's other.pdf is never used, as the caller gave a name.
    for (const QString &expected : {u"scan (1).pdf"_s, u"scan (2).pdf"_s}) {
        const FailureOr<QString> written = fetch(at(u"scan"_s), u"scan.pdf"_s);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(QFileInfo(*written).fileName(), expected);
        EXPECT_EQ(contentOf(*written), "new");
    }
    EXPECT_EQ(contentOf(kept.fileName()), "mine");
    // A name given with folders in it stays in the folder too.
    const FailureOr<QString> written = fetch(at(u"scan"_s), u"../../scan.pdf"_s);
    ASSERT_TRUE(written.has_value());
    // The folders fall away and leave scan.pdf; with that name, (1) and (2) taken, the next free
    // number is 3.
    EXPECT_EQ(QFileInfo(*written).absoluteFilePath(),
              QDir(folder.path()).absoluteFilePath(u"scan (3).pdf"_s));
}

// Every failure is checked three ways: its type, its English message, and a folder that stays
// empty.
TEST_F(FileDownloadsTest, AFailedFetchLeavesNoFileAndSaysWhyInTheCataloguesWords)
{
    // The transfer breaks off before the body is complete, so whatever had arrived of the 256 KiB
    // must be gone afterwards.
    files.put("cut", {.body = std::string(std::size_t{256} * 1024, 'x'), .cutShort = true});
    struct Case {
        const char *what;
        QUrl url;
        Failure failure;
        QString english;
    };
    // The ftp address names a file the backend does serve over HTTP, so its refusal is down to the
    // scheme and not to a missing file.
    const Case cases[] = {
        {"missing", at(u"absent"_s), NotFoundFailure{}, u"The requested data was not found"_s},
        {"cut short", at(u"cut"_s), DownloadFileFailure{}, u"Failed to download the file"_s},
        {"ftp", QUrl(u"ftp://127.0.0.1/files/cut"_s), UnsupportedAddressFailure{},
         u"This address cannot be opened"_s},
        {"local file", QUrl::fromLocalFile(u"/etc/passwd"_s), UnsupportedAddressFailure{},
         u"This address cannot be opened"_s},
        {"script", QUrl(u"javascript:alert(1)"_s), UnsupportedAddressFailure{},
         u"This address cannot be opened"_s},
    };
    for (const Case &c : cases) {
        const int requestsBefore = files.requests();
        const FailureOr<QString> written = fetch(c.url);
        ASSERT_FALSE(written.has_value()) << c.what;
        // Counted per case: the network layer may send a cut-short fetch again.
        if (c.failure == Failure(UnsupportedAddressFailure{})) {
            // Refused by its scheme, the address must not cause even one request to the backend.
            EXPECT_EQ(files.requests(), requestsBefore) << c.what << " was fetched";
        }
        EXPECT_EQ(written.error(), c.failure) << c.what;
        EXPECT_EQ(failureMessage(written.error(), Language::en), c.english) << c.what;
        EXPECT_TRUE(entries().isEmpty()) << c.what << ": " << entries().join(u", "_s).toStdString();
    }

    // Nobody listens any more.
    const QUrl gone = at(u"cut"_s);
    // The address was built while the backend still ran. A refused connection then gives the same
    // failure as a transfer cut short.
    stopBackend();
    const FailureOr<QString> written = fetch(gone);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error(), Failure(DownloadFileFailure{}));
    EXPECT_TRUE(entries().isEmpty());
}

} // namespace
} // namespace kelvara::testing
