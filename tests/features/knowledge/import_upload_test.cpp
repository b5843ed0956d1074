// Import submission: which files a folder scan offers (a table over a temporary tree with links),
// the extension and MIME rules, a listed file's size and icon, and the two attempts with one
// operation id against the fake node agent.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/data/upload/import_folder_scan.h"
#include "features/knowledge/data/upload/import_upload_service.h"
#include "features/knowledge/data/upload/importable_files.h"
#include "features/knowledge/data/upload/pending_file.h"

#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tolvane {
namespace {

using testing::waitForTask;

TEST(ImportableFiles, ExtensionsAndMimeTypes)
{
    EXPECT_EQ(kImportableExtensions.size(), 21u);
    struct Case {
        const char* path;
        bool importable;
        const char* mime;
    };
    // The extension is what follows the last dot of the file name, in any letter case. So
    // archive.tar.gz counts as gz, .pdf is a bare name without an extension, and the dot in the
    // folder a.pdf does not matter. Whatever is not importable gets the general binary type.
    const Case cases[] = {
        {"/a/Report.PDF", true, "application/pdf"},
        {"C:\\docs\\Sheet.XLSM", true, "application/vnd.ms-excel.sheet.macroEnabled.12"},
        {"/a/notes.markdown", true, "text/markdown"},
        {"/a/page.htm", true, "text/html"},
        {"/a/scan.tif", true, "image/tiff"},
        {"/a/book.epub", true, "application/epub+zip"},
        {"/a/archive.tar.gz", false, "application/octet-stream"},
        {"/a/README", false, "application/octet-stream"},
        {"/a/.pdf", false, "application/octet-stream"},
        {"/a.pdf/readme", false, "application/octet-stream"},
        {"/a/slides.pptx", false, "application/octet-stream"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isImportablePath(QString::fromUtf8(c.path)), c.importable) << c.path;
        // The type is looked up by extension and not by content, so none of these paths has to
        // exist.
        EXPECT_EQ(getMimeType(importExtensionOf(QString::fromUtf8(c.path))), QString::fromUtf8(c.mime)) << c.path;
    }
}

TEST(PendingFileTexts, SizeAndIconByExtension)
{
    // The size text follows the same rules as a knowledge base's: the unit is chosen before
    // rounding, so one byte less than a gigabyte reads 1024.0 MB, and 1280 bytes read 1.3 KB.
    const struct {
        const char* extension;
        std::int64_t size;
        const char* glyph;
        const char* sizeText;
    } cases[] = {
        {"pdf", 1023, "picture_as_pdf", "1023 B"},
        {"docx", 1280, "description", "1.3 KB"},
        {"xlsm", 1'073'741'823, "table_chart", "1024.0 MB"},
        {"csv", 1'073'741'824, "table_chart", "1.0 GB"},
        {"markdown", 0, "article", "0 B"},
        {"tif", 1'048'576, "image", "1.0 MB"},
        {"epub", 1, "menu_book", "1 B"},
        {"htm", 1, "language", "1 B"},
        {"rtf", 1, "insert_drive_file", "1 B"},
    };
    for (const auto& c : cases) {
        // Path and name stay at their defaults, because both texts depend on the size and the
        // extension alone.
        const PendingFile file{.size = c.size, .extension = QString::fromLatin1(c.extension)};
        EXPECT_EQ(file.iconGlyph(), QLatin1String(c.glyph)) << c.extension;
        EXPECT_EQ(file.formattedSize(), QLatin1String(c.sizeText)) << c.extension;
    }
}

// Builds the tree afresh for each test in its own temporary folder: importable files, files that
// must be left out, and links that lead out of the folder or back into it.
class ImportTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* file : {"in/Report.PDF", "in/notes.md", "in/archive.tar.gz", "in/README", "in/.pdf",
                 "in/.hidden/secret.txt", "in/deep/er/photo.JPG", "out/outside.pdf", "other/linked.docx"}) {
            write(file);
        }
        // Both targets lie outside "in", so a scan that followed these links would offer files the
        // user did not choose.
        ASSERT_TRUE(QFile::link(path("out/outside.pdf"), path("in/link-to-file.pdf")));
        ASSERT_TRUE(QFile::link(path("other"), path("in/link-to-folder")));
        // Points back at its own ancestor. A walk that followed it would go round
        // in/deep/loop/deep/loop without end.
        ASSERT_TRUE(QFile::link(path("in"), path("in/deep/loop")));
        // Lies beside "in" and not inside it, for the case where the user picks the link itself.
        ASSERT_TRUE(QFile::link(path("other"), path("given-link")));
    }

    void write(const char* relative)
    {
        const QString full = path(relative);
        // Creates the missing parents as well; QFile would not make the folder and open() would
        // fail.
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        // A fatal assertion returns from this helper only, not from SetUp, and it needs the helper
        // to return void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QString path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }

    // Gives paths relative to the temporary folder, so that the tables can use literals. The
    // multiset makes the comparison independent of the walk order but still counts an entry that
    // is offered twice.
    std::multiset<std::string> scanned(const QStringList& paths) const
    {
        std::multiset<std::string> out;
        ImportFolderScan scan(paths);
        while (const auto entry = scan.next())
            out.insert(QDir(dir.path()).relativeFilePath(QString::fromStdString(entry->path)).toStdString());
        return out;
    }

    QTemporaryDir dir;
};

TEST_F(ImportTree, AScanOffersImportableFilesAndNeverFollowsLinksInside)
{
    struct Case {
        const char* name;
        QStringList paths;
        std::multiset<std::string> expected;
    };
    // The walk of "in" leaves out archive.tar.gz, README and .pdf by the extension rule and the
    // three links as links. A link given directly keeps its own name in the result,
    // given-link/linked.docx, and is not replaced by the folder it points to. A missing path gives
    // nothing and raises no error.
    const Case cases[] = {
        {"a folder: case-blind extensions, hidden kept, links inside skipped", {path("in")},
            {"in/Report.PDF", "in/notes.md", "in/.hidden/secret.txt", "in/deep/er/photo.JPG"}},
        {"a file given directly", {path("in/notes.md")}, {"in/notes.md"}},
        {"a link given directly is followed", {path("given-link"), path("in/link-to-file.pdf")},
            {"given-link/linked.docx", "in/link-to-file.pdf"}},
        {"a missing path and a file that is not importable", {path("nowhere"), path("in/README")}, {}},
        {"a file given again inside its folder is sent twice", {path("in/notes.md"), path("in/deep")},
            {"in/notes.md", "in/deep/er/photo.JPG"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanned(c.paths), c.expected) << c.name;

    ImportFolderScan scan({path("in/Report.PDF")});
    // Asking for more than there is returns what is left, here one entry, and does not fail.
    const auto entries = scan.take(500);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fileName, "Report.PDF");
    EXPECT_EQ(entries[0].mimeType, "application/pdf");
    EXPECT_EQ(scan.scannedCount(), 1);
}

TEST_F(ImportTree, AFolderThatCannotBeListedEndsTheWalkAfterTheEntriesBeforeIt)
{
    const QString unreadable = path("in/deep");
    // The second argument decides whether a folder can be listed. Using it instead of file
    // permissions keeps the test independent of the account it runs under.
    ImportFolderScan scan({path("in/notes.md"), unreadable, path("in/Report.PDF")},
        [&](const QString& folder) { return folder != unreadable; });
    ASSERT_TRUE(scan.next().has_value());
    try {
        // The next path in the list is the unreadable folder. The error has to come now, before
        // in/Report.PDF, so a partial import cannot pass for a complete one.
        scan.next();
        ADD_FAILURE() << "the walk went past the unreadable folder";
    } catch (const ImportFolderListError& error) {
        EXPECT_EQ(error.folder(), unreadable);
    }

    const QString nested = path("in/deep/er");
    ImportFolderScan inside({path("in")}, [&](const QString& folder) { return folder != nested; });
    try {
        // How many files come before the nested folder depends on the listing order, so the loop
        // takes them until the error arrives and does not count them.
        while (inside.next()) {
        }
        ADD_FAILURE() << "the nested unreadable folder was skipped silently";
    } catch (const ImportFolderListError& error) {
        EXPECT_EQ(error.folder(), nested);
    }
}

class ImportUploadTest : public ImportTree {
protected:
    void SetUp() override
    {
        // The tree has to be built first, since the tests submit paths from it.
        ImportTree::SetUp();
        // The services were constructed with an empty provider and receive the channel only here,
        // so they must look it up at each call and not when they are built.
        channels.channel = agent.channel();
    }

    // The operation id is not set, though the client refuses a receipt with an empty echo; the
    // fake agent has to supply it when it plays the script.
    static kb::ImportLocalPathsResponse receipt(kb::ImportSubmissionDisposition disposition, int accepted)
    {
        kb::ImportLocalPathsResponse r;
        r.set_disposition(disposition);
        r.set_accepted_count(accepted);
        r.set_batch_task_id("batch-1");
        return r;
    }

    // The declaration order matters: each of these members is built on an earlier one and is
    // destroyed before it, with the agent going last.
    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KBIngestGrpcService ingest{channels};
    ImportUploadService upload{ingest};
};

TEST_F(ImportUploadTest, ADroppedFirstStreamIsRetriedWithTheSameOperationId)
{
    // The first stream breaks after two requests, the opening and the batch of files. The client
    // cannot know whether that batch was taken, and so the second attempt must reuse the id; the
    // agent then answers that it is a replay.
    agent.ingest.importLocalPaths.push(
        test::ImportScript::failAfterRequests(2, grpc::Status(grpc::StatusCode::UNAVAILABLE, "dropped")));
    agent.ingest.importLocalPaths.push(
        test::ImportScript::receipt(receipt(kb::IMPORT_SUBMISSION_DISPOSITION_REPLAYED, 4)));

    const auto result = waitForTask(upload.streamSubmitDirectory({path("in")}, "kb", "op-1"));
    EXPECT_EQ(result.acceptedCount, 4);
    EXPECT_EQ(result.batchTaskId, "batch-1");
    EXPECT_EQ(result.outcome, BatchSubmitOutcome::replayed);

    const auto streams = agent.ingest.importStreams();
    ASSERT_EQ(streams.size(), 2u);
    // Both attempts are checked, request by request. A fresh id on the retry would look like a new
    // import to the agent.
    for (const auto& stream : streams) {
        for (const auto& request : stream) {
            EXPECT_EQ(request.operation_id(), "op-1");
            EXPECT_EQ(request.knowledge_base_id(), "kb");
        }
    }
    // The retry starts over: an opening without files and then the four importable files of the
    // tree again, not just what the first stream had left to send.
    ASSERT_EQ(streams[1].size(), 2u);
    EXPECT_EQ(streams[1][0].files_size(), 0);
    EXPECT_EQ(streams[1][1].files_size(), 4);
}

TEST_F(ImportUploadTest, AFolderBeyondAHundredThousandFilesStreamsInBatchesOfFiveHundred)
{
    // One more file than the listing could once hold in memory.
    constexpr int kFiles = 100'001;
    const QString big = path("big");
    ASSERT_TRUE(QDir().mkpath(big));
    // Opened and closed without content, since the name alone decides whether a file is offered.
    for (int i = 0; i < kFiles; ++i) {
        QFile file(big + QStringLiteral("/f%1.txt").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    agent.ingest.importLocalPaths.push(
        test::ImportScript::receipt(receipt(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED, kFiles)));

    const auto result = waitForTask(upload.streamSubmitDirectory({big}, "kb", "op-big"));
    EXPECT_EQ(result.outcome, BatchSubmitOutcome::accepted);
    EXPECT_EQ(result.acceptedCount, kFiles);

    const auto streams = agent.ingest.importStreams();
    ASSERT_EQ(streams.size(), 1u);
    const auto& sent = streams[0];
    // One opening, then 100'001 / 500 = 200 full batches and one batch for the last file.
    ASSERT_EQ(sent.size(), 1u + 201u);
    EXPECT_EQ(sent[0].files_size(), 0);
    int total = 0;
    for (std::size_t i = 1; i < sent.size(); ++i) {
        // A batch may be short only at the very end; a short one earlier would mean that the scan
        // had lost its place between two requests.
        EXPECT_EQ(sent[i].files_size(), i + 1 < sent.size() ? 500 : 1) << i;
        total += sent[i].files_size();
    }
    EXPECT_EQ(total, kFiles);
}

TEST_F(ImportUploadTest, TwoFailedAttemptsAndAConflictCountTheOfferedFilesAsFailed)
{
    // The tree has no in/x.txt, yet the failure counts below include it: they come from the list
    // that was handed in and not from what is on disk.
    const std::vector<PendingFile> files = {{path("in/notes.md"), "notes.md", 1, "md", true},
        {path("in/Report.PDF"), "Report.PDF", 1, "pdf", true}, {path("in/x.txt"), "x.txt", 1, "txt", true}};
    // One script for each attempt, so that the retry fails in the same way as the first try.
    for (int i = 0; i < 2; ++i) {
        agent.ingest.importLocalPaths.push(test::ImportScript::misbehave(test::ImportScript::Behaviour::wrongEcho));
    }
    // Two failures end in an ordinary result, not in an exception: nothing accepted, three failed,
    // and no batch to follow.
    auto failed = waitForTask(upload.submitFiles(files, "kb", "op-2"));
    EXPECT_EQ(failed.acceptedCount, 0);
    EXPECT_EQ(failed.failedCount, 3);
    EXPECT_FALSE(failed.batchTaskId);
    EXPECT_EQ(failed.outcome, BatchSubmitOutcome::unspecified);
    EXPECT_EQ(agent.ingest.importStreams().size(), 2u);

    agent.ingest.importLocalPaths.push(
        test::ImportScript::receipt(receipt(kb::IMPORT_SUBMISSION_DISPOSITION_CONFLICT, 9)));
    auto conflict = waitForTask(upload.submitFiles(files, "kb", "op-2"));
    // The receipt claims 9 accepted files, but with a conflict that number is not taken over, and
    // the three offered files count as failed.
    EXPECT_EQ(conflict.acceptedCount, 0);
    EXPECT_EQ(conflict.failedCount, 3);
    EXPECT_EQ(conflict.outcome, BatchSubmitOutcome::conflict);
    // back() is the stream of this last submission; the list still holds the two failed ones
    // before it.
    const auto sent = agent.ingest.importStreams().back();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].files(1).mime_type(), "application/pdf");
    EXPECT_EQ(sent[1].files(1).file_name(), "Report.PDF");

    agent.ingest.importLocalPaths.push(
        test::ImportScript::receipt(receipt(kb::IMPORT_SUBMISSION_DISPOSITION_CONFLICT, 0)));
    // The scan offers no file, so the failure count would be 0 and the result would look like a
    // success. It is raised to 1 for that reason.
    auto empty = waitForTask(upload.streamSubmitDirectory({path("nowhere")}, "kb", "op-3"));
    EXPECT_EQ(empty.failedCount, 1) << "a conflict with nothing scanned still counts one failure";
}

TEST_F(ImportUploadTest, TheImportStreamReportsEachViolationOfTheFakeAgent)
{
    using Behaviour = test::ImportScript::Behaviour;
    struct Case {
        test::ImportScript script;
        const char* expected;
    };
    const Case cases[] = {
        {test::ImportScript::misbehave(Behaviour::wrongEcho), "导入确认标识不匹配"},
        {test::ImportScript::misbehave(Behaviour::duplicateAck), "重复或无对应请求的导入确认"},
        {test::ImportScript::misbehave(Behaviour::endWithoutReceipt), "导入流结束但未返回最终回执"},
        {test::ImportScript::failAfterRequests(1, grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw text")),
            "批量提交失败: "},
    };
    for (const auto& c : cases) {
        // One script is queued for each call and used up by it, so the cases cannot affect one
        // another.
        agent.ingest.importLocalPaths.push(c.script);
        try {
            // Nothing to send: the opening request alone, so a second acknowledgement has no request.
            waitForTask(ingest.importLocalPaths("kb", "op", [] { return std::nullopt; }));
            ADD_FAILURE() << c.expected << ": the import succeeded";
        } catch (const std::exception& error) {
            const std::string text = error.what();
            // Searching backwards from position 0 can match only at the start, so the result 0
            // means that the text begins with the expected words.
            EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
            // The agent's own status text is not meant for the user and must not appear in the
            // message; the last case is the one that sends it.
            EXPECT_EQ(text.find("raw text"), std::string::npos) << text;
        }
    }

    agent.ingest.importLocalPaths.push(
        test::ImportScript::misbehave(Behaviour::earlyReceipt, receipt(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED, 1)));
    int pulled = 0;
    const auto early = waitForTask(ingest.importLocalPaths("kb", "op", [&]() -> std::optional<LocalPathEntry> {
        // This source never runs out, so nothing but the early receipt can stop the reading. With
        // batches of two, the count 2 means that one batch was read.
        ++pulled;
        return LocalPathEntry{"/f.txt", "f.txt", "text/plain"};
    }, 2));
    EXPECT_EQ(early.accepted, 1);
    EXPECT_EQ(pulled, 2) << "entries after the early receipt are not read";
}

} // namespace
} // namespace tolvane
