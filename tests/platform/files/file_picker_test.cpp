// The one file picker: the latest request wins, on the desktop's dialog and on the test fake.
#include "platform/files/file_picker.h"
#include "support/fake_file_picker.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// The flag is kept apart from the paths because no paths is also a valid answer: without it, a
// pick still open would look like one that was cancelled.
struct Answer {
    bool done = false;
    std::optional<QStringList> paths;
};

// Starts a pick without waiting for it; its answer lands in the returned record.
std::shared_ptr<Answer> startPick(platform::FilePicker &picker, QWidget *context,
                                  platform::FilePickRequest request)
{
    // Shared by the caller and the coroutine, so the answer has somewhere to land after this
    // function has returned.
    auto answer = std::make_shared<Answer>();
    // Everything is passed as a parameter and nothing captured: the lambda object is gone after
    // this statement, while parameters live on in the suspended coroutine. The picker and the
    // context are not copied, so they must outlive the pick.
    [](platform::FilePicker &picker, QWidget *context, platform::FilePickRequest request,
       std::shared_ptr<Answer> answer) -> QCoro::Task<> {
        auto picking = picker.pick(context, std::move(request));
        answer->paths = co_await std::move(picking);
        answer->done = true;
    }(picker, context, std::move(request), answer);
    return answer;
}

// Skips hidden dialogs, as a closed one may still be a child of the window.
QFileDialog *openDialog(QWidget &window)
{
    for (auto *dialog : window.findChildren<QFileDialog *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(DialogFilePicker, ALaterPickClosesTheEarlierWhichAnswersNothing)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(u"cat.png"_s);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget window;
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The kit's own dialog, which the test can drive, over any desktop helper.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    // Runs on an early return from a failed ASSERT too, so later tests in this process get native
    // dialogs back.
    const auto restore =
        qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false); });
    platform::DialogFilePicker picker;
    const auto first = startPick(picker, &window, {u"Files"_s, {u"pdf"_s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return openDialog(window) != nullptr; }));
    // Turns null if the dialog is deleted, so the check below accepts an earlier dialog that is
    // either gone or merely hidden.
    QPointer<QFileDialog> earlier = openDialog(window);
    const auto second = startPick(picker, &window, {u"Images"_s, {u"png"_s, u"jpg"_s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->done; }));
    EXPECT_EQ(first->paths, std::nullopt);
    EXPECT_TRUE(!earlier || !earlier->isVisible());

    QFileDialog *later = openDialog(window);
    ASSERT_NE(later, nullptr);
    // The label and extensions of the second request, joined into one filter.
    EXPECT_EQ(later->nameFilters(), QStringList{u"Images (*.png *.jpg)"_s});
    EXPECT_EQ(later->fileMode(), QFileDialog::ExistingFile);
    // Set before the name is typed, because a bare cat.png is resolved against the dialog's
    // folder. The file was created above since this mode accepts only existing files.
    later->setDirectory(folder.path());
    // As a person types the name in.
    auto *name = later->findChild<QLineEdit *>(u"fileNameEdit"_s);
    ASSERT_NE(name, nullptr);
    name->setText(u"cat.png"_s);
    ASSERT_EQ(later->selectedFiles(), QStringList{picture});
    // The call is virtual, so QFileDialog's own accept still runs.
    static_cast<QDialog *>(later)->accept(); // the dialog's own accept is not public
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->done; }));
    EXPECT_EQ(second->paths, QStringList{picture});
}

// The fake keeps the same rule as the real dialog, without a window or an event loop: answers are
// there as soon as a call returns.
TEST(FakeFilePicker, AnswersTheLatestRequestAndNoneToTheOnesItOvertook)
{
    FakeFilePicker picker;
    const auto first = startPick(picker, nullptr, {u"Images"_s, {u"png"_s}});
    const auto second = startPick(picker, nullptr, {u"Files"_s, {u"pdf"_s}, true});
    EXPECT_TRUE(first->done);
    EXPECT_EQ(first->paths, std::nullopt);
    EXPECT_FALSE(second->done);
    picker.answer(QStringList{u"/tmp/a.pdf"_s, u"/tmp/b.pdf"_s});
    ASSERT_TRUE(second->done);
    EXPECT_EQ(second->paths, (QStringList{u"/tmp/a.pdf"_s, u"/tmp/b.pdf"_s}));
    ASSERT_EQ(picker.requests.size(), 2u);
    // Overtaken requests stay in the record, so the second one is at index 1.
    EXPECT_TRUE(picker.requests[1].allowMultiple);

    // A cancel, and an empty choice, answer none.
    for (const std::optional<QStringList> &given :
         {std::optional<QStringList>{}, std::optional(QStringList{})}) {
        const auto cancelled = startPick(picker, nullptr, {});
        picker.answer(given);
        ASSERT_TRUE(cancelled->done);
        // An empty list comes back as no value, so code awaiting a pick sees one form of "nothing
        // chosen".
        EXPECT_EQ(cancelled->paths, std::nullopt);
    }
}

} // namespace
} // namespace kelvara::testing
