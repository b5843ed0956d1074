#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_document.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_picture_read.h"
#include "features/document_tools/text/pages/markdown/markdown_preview_pictures.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/markdown_job_hold.h"

#include "core/feedback/app_feedback_notifier.h"
#include "testing/fake_clock/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QThreadPool>
#include <QLabel>
#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

#include <mutex>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// The picture reads the page asked for: each file, and whether it was read on the UI thread.
struct ReadRecord {
    std::mutex lock;
    QStringList paths;
    int onTheUiThread = 0;

    QStringList read()
    {
        const std::lock_guard hold(lock);
        return paths;
    }
    // The standard read, noted first and held at `hold` when one is given.
    static MarkdownEditorJobs jobs(const std::shared_ptr<ReadRecord>& record,
                                   std::shared_ptr<testing::JobHold::Gates> hold = nullptr)
    {
        MarkdownEditorJobs jobs = MarkdownEditorJobs::standard();
        jobs.readPicture = [record, hold, read = jobs.readPicture, ui = QThread::currentThread()](const QString& path,
                                                                                                int width) {
            {
                const std::lock_guard held(record->lock);
                record->paths.append(path);
                record->onTheUiThread += QThread::currentThread() == ui ? 1 : 0;
            }
            if (hold) {
                testing::JobHold::pass(hold);
            }
            return read(path, width);
        };
        return jobs;
    }
};

class MarkdownPreviewPicturesTest : public ::testing::Test {
protected:
    MarkdownPreviewPicturesTest()
    {
        page->resize(1100, 700);
        page->show();
    }
    QPlainTextEdit* editor() const { return page->findChild<QPlainTextEdit*>(u"md_editor_input"_s); }
    QTextDocument* preview() const { return page->findChild<QTextBrowser*>(u"md_editor_preview"_s)->document(); }
    // Typing has paused, the worker's rendering has arrived and its pictures have been read.
    void settle()
    {
        clock.advance(MarkdownEditorPage::kPreviewDelayMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending() && !page->picturesPending(); }));
        QCoreApplication::processEvents();
    }
    // What the preview shows for the picture named `name`.
    QSize shownSize(const QString& name) const
    {
        return preview()->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>().size();
    }
    QSize placeholderSize() const { return static_cast<MarkdownPreviewDocument*>(preview())->placeholderSize(); }
    // `markdown` previewed with its picture reads held at `hold`; true once one has reached it.
    bool previewWithReadsHeld(const testing::JobHold& hold, const QString& markdown)
    {
        page->setJobs(ReadRecord::jobs(record, hold.gates));
        editor()->setPlainText(markdown);
        clock.advance(MarkdownEditorPage::kPreviewDelayMs);
        return hold.waitForEntry();
    }
    QString picture(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x30, 0x90, 0xd0));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    ScopedFakeClock clock;
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
    std::unique_ptr<MarkdownEditorPage> page = std::make_unique<MarkdownEditorPage>(feedback, io, [] {});
    std::shared_ptr<ReadRecord> record = std::make_shared<ReadRecord>();
};

// Ten names of one file, each with its own query or fragment: the file is read once, on a worker,
// and while that read is held the UI thread goes on (typing, the preview's layout) with a
// placeholder in each place; once it lands every name shows the picture, laid out at its size.
TEST_F(MarkdownPreviewPicturesTest, PicturesAreReadOnceOnAWorkerWhileTheUiGoesOn)
{
    const QString path = picture(u"p.png"_s, QSize(200, 100));
    QStringList names;
    QString markdown;
    for (int i = 0; i < 10; ++i) {
        names << (i % 2 == 0 ? u"%1?%2"_s : u"%1#%2"_s).arg(path).arg(i);
        markdown += u"![](%1)\n\n"_s.arg(names.last());
    }
    testing::JobHold hold;
    ASSERT_TRUE(previewWithReadsHeld(hold, markdown));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->previewPending(); }));
    EXPECT_TRUE(page->picturesPending());
    const qreal heldHeight = preview()->size().height();
    for (const QString& name : names) {
        EXPECT_EQ(shownSize(name), placeholderSize()) << name.toStdString();
    }
    // The UI thread is not waiting for the read: the editor takes keys and shows them.
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), u"typed"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->text().endsWith(u"typed"_s));
    EXPECT_EQ(page->findChild<QLabel*>(u"md_editor_line_count"_s)->text(), u"21 lines"_s);

    hold.letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->picturesPending(); }));
    QCoreApplication::processEvents();
    for (const QString& name : names) {
        EXPECT_EQ(shownSize(name), QSize(200, 100)) << name.toStdString();
    }
    EXPECT_GT(preview()->size().height(), heldHeight + 9 * (100 - placeholderSize().height()))
        << "the pictures are laid out at their size";
    EXPECT_EQ(record->read(), QStringList{path});
    EXPECT_EQ(record->onTheUiThread, 0);
}

// A picture past a bound, not a picture, missing, or not on this machine shows the placeholder;
// a remote one is not even read. The picture within the bounds beside them shows.
TEST_F(MarkdownPreviewPicturesTest, APictureRefusedOrNotLocalShowsThePlaceholder)
{
    page->setJobs(ReadRecord::jobs(record));
    const QString fits = picture(u"fits.png"_s, QSize(64, 48));
    // Past the decoded bound, though within the app's frame bounds: decoding it would take 64 MB.
    QImage huge(8000, 8000, QImage::Format_Grayscale8);
    huge.fill(128);
    const QString tooManyPixels = dir.filePath(u"huge.png"_s);
    ASSERT_TRUE(huge.save(tooManyPixels));
    // A small picture that decodes whole, in a file past the byte bound.
    const QString tooLong = dir.filePath(u"long.png"_s);
    ASSERT_TRUE(QFile::copy(fits, tooLong));
    ASSERT_TRUE(QFile::resize(tooLong, kPreviewPictureFileBytes + 1));
    const QString notAPicture = dir.filePath(u"notes.png"_s);
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    const struct {
        const char* what;
        QString name;
        bool read;
    } refused[] = {
        {"too many pixels", tooManyPixels, true},
        {"too long a file", tooLong, true},
        {"not a picture", notAPicture, true},
        {"missing", dir.filePath(u"missing.png"_s), true},
        {"remote", u"https://example.org/picture.png"_s, false},
        {"another scheme", u"qrc:/icons/app.png"_s, false},
    };
    QString markdown = u"![](%1)\n\n"_s.arg(fits);
    for (const auto& one : refused) {
        markdown += u"![%1](%2)\n\n"_s.arg(QString::fromLatin1(one.what), one.name);
    }
    editor()->setPlainText(markdown);
    settle();
    EXPECT_EQ(shownSize(fits), QSize(64, 48));
    const QStringList read = record->read();
    for (const auto& one : refused) {
        SCOPED_TRACE(one.what);
        EXPECT_EQ(shownSize(one.name), placeholderSize());
        EXPECT_EQ(read.contains(one.name), one.read);
    }
    EXPECT_EQ(record->onTheUiThread, 0);
}

// The shown size never grows a picture and keeps a narrow one narrow: scaling a 1 × 32768 picture
// to the preview's width would make a picture of gigabytes.
TEST(PreviewPictureSize, FitsTheWidthAndThePixelBoundAndNeverGrows)
{
    const struct {
        QSize picture;
        int width;
        QSize shown;
    } cases[] = {
        {{1000, 1000}, 520, {520, 520}},      {{100, 50}, 520, {100, 50}},    {{1, 32768}, 520, {1, 32768}},
        {{32768, 1}, 520, {520, 1}},          {{4000, 3000}, 2000, {1154, 866}}, {{0, 0}, 520, {0, 0}},
    };
    for (const auto& c : cases) {
        const QSize shown = previewPictureSize(c.picture, c.width);
        EXPECT_EQ(shown, c.shown) << c.picture.width() << "x" << c.picture.height() << " in " << c.width;
        EXPECT_LE(qint64(shown.width()) * shown.height(), kPreviewPictureShownPixels);
    }
}

// A document reads at most so many files; a file named twice is read once, and the files past the
// bound stay placeholders.
TEST_F(MarkdownPreviewPicturesTest, ADocumentReadsAtMostTheBoundsNumberOfFiles)
{
    page->setJobs(ReadRecord::jobs(record));
    const int files = MarkdownPreviewPictures::kMaxPicturesPerDocument + 12;
    QStringList paths;
    QString markdown;
    for (int i = 0; i < files; ++i) {
        paths << picture(u"p%1.png"_s.arg(i), QSize(8, 6));
        markdown += u"![](%1) ![](%1?again)\n\n"_s.arg(paths.last());
    }
    editor()->setPlainText(markdown);
    settle();
    const QStringList read = record->read();
    EXPECT_EQ(read.size(), MarkdownPreviewPictures::kMaxPicturesPerDocument);
    EXPECT_EQ(QSet<QString>(read.begin(), read.end()).size(), read.size()) << "a file is read once";
    int shown = 0;
    for (const QString& path : paths) {
        const bool isShown = shownSize(path) == QSize(8, 6);
        EXPECT_EQ(shownSize(path + u"?again"_s), shownSize(path));
        shown += isShown ? 1 : 0;
        EXPECT_EQ(isShown, read.contains(path));
    }
    EXPECT_EQ(shown, MarkdownPreviewPictures::kMaxPicturesPerDocument);
}

// Names relative to the document are of its file's folder; a new document has none.
TEST(LocalPicturePath, FileUrlsAndPathsAreLocalAndRelativeNamesAreOfTheFolder)
{
    const struct {
        const char* name;
        const char* folder;
        std::optional<QString> path;
    } cases[] = {
        {"/d/p.png?3", "", u"/d/p.png"_s},
        {"file:///d/a%20b.png#x", "", u"/d/a b.png"_s},
        {"img/p.png", "/docs", u"/docs/img/p.png"_s},
        {"../p.png", "/docs/sub", u"/docs/p.png"_s},
        {"img/p.png", "", std::nullopt},
        {"http://example.org/p.png", "/docs", std::nullopt},
        {"qrc:/p.png", "/docs", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localPicturePath(QUrl(QString::fromUtf8(c.name)), QString::fromUtf8(c.folder)), c.path) << c.name;
    }
}

// A read that lands after its document was replaced reaches the document shown now, and a read
// that lands after the page went touches nothing.
TEST_F(MarkdownPreviewPicturesTest, AReadLandingLateReachesOnlyTheDocumentShownNowAndNothingOnceThePageWent)
{
    const QString first = picture(u"p.png"_s, QSize(40, 30));
    {
        testing::JobHold hold;
        ASSERT_TRUE(previewWithReadsHeld(hold, u"![](%1)"_s.arg(first)));
        QPointer<QTextDocument> replaced(preview());
        editor()->setPlainText(u"# Now\n\n![](%1?now)"_s.arg(first));
        clock.advance(MarkdownEditorPage::kPreviewDelayMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return replaced.isNull(); })) << "the document before goes";
        hold.letGo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->picturesPending(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(shownSize(first + u"?now"_s), QSize(40, 30));
    }
    const QString second = picture(u"q.png"_s, QSize(40, 30));
    {
        testing::JobHold hold;
        ASSERT_TRUE(previewWithReadsHeld(hold, u"![](%1)"_s.arg(second)));
        page.reset();
        hold.letGo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(record->read(), (QStringList{first, second})) << "the file held was not read again for the next document";
}

}  // namespace
}  // namespace tolvane
