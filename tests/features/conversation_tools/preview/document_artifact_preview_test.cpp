// The document preview on real temporary files: which names it takes, the title and buttons of
// its bar, the wide and narrow text column, a file it cannot read and one too large to preview.

#include "features/conversation_tools/preview/document_artifact_preview_page.h"
#include "features/conversation_tools/preview/document_preview_body.h"

#include "tests/features/conversation_tools/project_files/recording_opener.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/elided_label.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Opens document previews on files written to a temporary folder and checks what the page makes of
// them. The first test needs no page, since it asks only whether a name can be previewed. The
// others write a file, hand its artifact to place(), which waits until reading has ended in either
// the shown or the failed phase, and then look up the page's parts by object name. Opening a file
// or folder goes to a recorder, so nothing is launched on the machine.
ArtifactInfo artifactAt(const QString& path, const QString& title = {})
{
    ArtifactInfo artifact;
    artifact.artifactId = QStringLiteral("art-1");
    artifact.title = title;
    artifact.absPath = path;
    artifact.dirAbsPath = ArtifactInfo::dirname(path);
    return artifact;
}

TEST(DocumentPreviewRulesTest, OnlyTheLastExtensionOfTheFileNameCountsInAnyCase)
{
    // None of these files exist, so the answer rests on the name alone. "bundle.tar.gz" is judged
    // by "gz", and the dot in "folder.md/plain" belongs to the folder, which leaves the file
    // without an extension. The Windows path shows that backslashes and mixed case do no harm.
    const struct {
        const char* path;
        bool previews;
    } cases[] = {
        {"/r/notes.md", true},
        {"/r/NOTES.MARKDOWN", true},
        {"/r/data.JSON", true},
        {"/r/chart.mermaid", true},
        {"/r/run.log", true},
        {"C:\\work\\readme.TxT", true},
        {"/r/bundle.tar.gz", false},
        {"/r/Makefile", false},
        {"/r/folder.md/plain", false},
        {"/r/report.pdf", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocumentArtifactPreviewPage::canPreview(artifactAt(QString::fromUtf8(c.path))), c.previews) << c.path;
    }
}

class DocumentPreviewPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size messages are compared word for word in Chinese further down, so the language is
        // fixed here.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return nothing.
        // The file is flushed and closed when it goes out of scope, before a page reads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    DocumentArtifactPreviewPage* place(const ArtifactInfo& artifact, QSize size)
    {
        auto* page = new DocumentArtifactPreviewPage(artifact, files);
        // Replaces any earlier placement, so find() sees only the newest page; a pointer from an
        // earlier call must not be used after this.
        placed.emplace(page, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(size);
        // The file is read in the background, and the phase leaves "reading" on success and on
        // failure alike. Callers therefore check which of the two it was.
        EXPECT_TRUE(pumpUntil([&] { return page->phase() != DocumentArtifactPreviewPage::Phase::reading; }));
        // The body appears with the new phase; its widths and margins are right only once the
        // layout has run.
        QCoreApplication::processEvents();
        return page;
    }

    template <class Widget = QWidget>
    Widget* find(const QString& key) const
    {
        // Needs a page from place() first, as the placement is empty until then.
        return placed->view()->findChild<Widget*>(key);
    }

    void shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage frame = placed->frame();
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("preview_%1.png").arg(name)));
    }

    QTemporaryDir dir;
    RecordingOpener recorder;
    // Built from the recorder and used by the page, so it stands between them: members are
    // destroyed in reverse order, and the page goes before the services it was given.
    FileUtilsService files{recorder.opener()};
    std::optional<ThemedPlacement> placed;
};

TEST_F(DocumentPreviewPageTest, AWideMarkdownPageCentresItsColumnAndItsButtonsActOnTheFile)
{
    const QString path = write(QStringLiteral("周报.md"), "# 季度总结\n\n- 收入增长 12%\n- 新客户 **34** 家\n\n```\nsum = 42\n```\n");
    // Wide enough for the text column to reach its maximum width with room left over on both
    // sides.
    DocumentArtifactPreviewPage* page = place(artifactAt(path), QSize(1400, 800));
    ASSERT_EQ(page->phase(), DocumentArtifactPreviewPage::Phase::shown);
    EXPECT_NE(find(QStringLiteral("document_preview_markdown")), nullptr);
    auto* body = find<DocumentPreviewBody>(QStringLiteral("document_preview_body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->textView()->width(), DocumentPreviewBody::kMaxWideWidth);
    // The inset is a lower bound here, because centring the capped column adds the spare room to
    // the margins.
    EXPECT_GE(body->widget()->layout()->contentsMargins().left(), DocumentPreviewBody::kWideSideInset);
    // Halving whole pixels can put the two centres slightly apart, hence the tolerance of 2.
    EXPECT_NEAR(body->textView()->geometry().center().x(), body->viewport()->width() / 2, 2);
    shoot(QStringLiteral("markdown_wide"));

    find<QToolButton>(QStringLiteral("document_preview_copy_path"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path);
    find<QToolButton>(QStringLiteral("document_preview_open_directory"))->click();
    find<QToolButton>(QStringLiteral("document_preview_open_system_app"))->click();
    // The opener calls may arrive after the clicks return, so both are awaited before the list is
    // compared.
    ASSERT_TRUE(pumpUntil([&] { return recorder.calls->size() == 2; }));
    // The folder is launched as a file URL, while the file itself is opened by its plain path, in
    // the order of the clicks.
    EXPECT_EQ(*recorder.calls, (QStringList{QStringLiteral("launch ") + QUrl::fromLocalFile(dir.path()).toString(),
                                   QStringLiteral("open ") + path}));
}

TEST_F(DocumentPreviewPageTest, ANarrowPlainTextPageUsesTheFullWidthWithTheNarrowInset)
{
    test::allowShownData({QStringLiteral("配置文件")});
    const QString path = write(QStringLiteral("settings.yaml"), "name: demo\nitems:\n  - a\n  - b\n");
    ArtifactInfo artifact = artifactAt(path, QStringLiteral("配置文件"));
    DocumentArtifactPreviewPage* page = place(artifact, QSize(800, 600));
    // A YAML file is previewed as plain text, so its lines and indentation are not read as
    // Markdown.
    ASSERT_EQ(page->phase(), DocumentArtifactPreviewPage::Phase::shown);
    EXPECT_NE(find(QStringLiteral("document_preview_plain")), nullptr);
    auto* body = find<DocumentPreviewBody>(QStringLiteral("document_preview_body"));
    // Below the column's maximum there is nothing to centre: the left margin is exactly the narrow
    // inset and the text takes up most of the 800 pixels.
    EXPECT_EQ(body->widget()->layout()->contentsMargins().left(), DocumentPreviewBody::kSideInset);
    EXPECT_GT(body->textView()->width(), 700);
    shoot(QStringLiteral("plain_narrow"));
}

TEST_F(DocumentPreviewPageTest, AnUnreadableFileShowsTheFailureAndAPathWithoutAFolderDisablesOpenFolder)
{
    // Not UTF-8.
    const QString path = write(QStringLiteral("binary.txt"), QByteArray("\xff\xfe\x00\xc3\x28", 5));
    // The byte 0xff never occurs in UTF-8, so decoding has to fail. The explicit length of 5 keeps
    // the bytes after the zero, where a plain C string would end.
    DocumentArtifactPreviewPage* page = place(artifactAt(path), QSize(800, 600));
    EXPECT_EQ(page->phase(), DocumentArtifactPreviewPage::Phase::failed);
    EXPECT_NE(find(QStringLiteral("document_preview_read_failed")), nullptr);
    shoot(QStringLiteral("read_failed"));

    // Only the short path is set: no title, no absolute path and no folder. The title then falls
    // back to the file name, and the folder button has nothing to open.
    ArtifactInfo bare;
    bare.artifactId = QStringLiteral("art-2");
    bare.path = QStringLiteral("missing.md");
    page = place(bare, QSize(800, 600));
    EXPECT_EQ(page->phase(), DocumentArtifactPreviewPage::Phase::failed);
    EXPECT_FALSE(find<QToolButton>(QStringLiteral("document_preview_open_directory"))->isEnabled());
    auto* title = find<ElidedLabel>(QStringLiteral("document_preview_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("missing.md"));
}

TEST_F(DocumentPreviewPageTest, AFileAboveTheBoundIsRefusedUnreadWithItsNameAndBothSizes)
{
    // Sparse: the size of a huge log, without its disk or its reading time. Read whole, it would
    // be laid out on the UI thread at many times its size.
    const QString path = dir.filePath(QStringLiteral("trace.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The cast comes before the shift because 3 << 30 is 3221225472, too large for a 32-bit int.
    // Divided by 1048576 it gives the 3072 MB in the message.
    ASSERT_TRUE(file.resize(qint64(3) << 30));
    file.close();
    DocumentArtifactPreviewPage* page = place(artifactAt(path), QSize(800, 600));
    EXPECT_EQ(page->phase(), DocumentArtifactPreviewPage::Phase::failed);
    // The refusal uses the same label as an unreadable file, so only its text tells the two apart.
    auto* failure = find<QLabel>(QStringLiteral("document_preview_read_failed"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), QStringLiteral("trace.log 文件过大（3072 MB），最大支持 1 MB"));

    // One byte over is refused too (the bound itself is the bounded read's own case).
    const QString over = write(QStringLiteral("over.txt"), QByteArray(qsizetype(DocumentArtifactPreviewPage::kMaxFileBytes) + 1, 'a'));
    EXPECT_EQ(place(artifactAt(over), QSize(800, 600))->phase(), DocumentArtifactPreviewPage::Phase::failed);
    // The size is rounded up to whole megabytes: one byte over the limit reads as 2 MB. Rounded
    // down, the message would call a 1 MB file too large for a limit of 1 MB.
    EXPECT_EQ(find<QLabel>(QStringLiteral("document_preview_read_failed"))->text(),
              QStringLiteral("over.txt 文件过大（2 MB），最大支持 1 MB"));
}

} // namespace
} // namespace tolvane::test
