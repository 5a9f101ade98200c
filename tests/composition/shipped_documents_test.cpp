/*
 * Checks that opening a shipped document writes a copy into the given folder and hands its path to
 * the launcher, and that an unknown asset gives one warning and launches nothing. A fake launcher
 * records the paths, and both tests poll because the result may come after the call returns.
 */
#include "composition/shipped_documents.h"
#include "support/fake_url_launcher.h"

#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace Qt::StringLiterals;

namespace {

TEST(ShippedDocuments, TheViewerGetsAReadableCopyOfEachLegalDocument)
{
    QTemporaryDir folder;
    auto launcher = std::make_shared<kelvara::testing::FakeUrlLauncher>();
    for (const QString &asset :
         {u"assets/docs/terms_of_use.pdf"_s, u"assets/docs/confidentiality.pdf"_s}) {
        SCOPED_TRACE(asset.toStdString());
        // The launcher is shared by both rounds; without this the first document's path would
        // satisfy the second wait at once.
        launcher->files.clear();
        composition::openShippedDocument(launcher, asset, folder.filePath(u"documents"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher->files.isEmpty(); }, 5000));
        const QString copy = launcher->files.front();
        EXPECT_TRUE(copy.startsWith(folder.path()));
        QPdfDocument pdf;
        EXPECT_EQ(pdf.load(copy), QPdfDocument::Error::None);
        EXPECT_GE(pdf.pageCount(), 1);
    }
}

TEST(ShippedDocuments, AMissingDocumentOpensNothing)
{
    // Static because a message handler is a plain function pointer, so its lambda can't capture a
    // local.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &m) {
            if (type == QtWarningMsg)
                warnings << m;
        });
    QTemporaryDir folder;
    auto launcher = std::make_shared<kelvara::testing::FakeUrlLauncher>();
    composition::openShippedDocument(launcher, u"assets/docs/none.pdf"_s, folder.path());
    const bool reported = QTest::qWaitFor([] { return !warnings.isEmpty(); }, 5000);
    // Restored before the ASSERT, which could leave the test with the handler still installed.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(reported);
    EXPECT_EQ(warnings, QStringList{u"could not write out assets/docs/none.pdf"_s});
    EXPECT_TRUE(launcher->files.isEmpty());
}

} // namespace
