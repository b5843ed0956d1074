// The PDF tools' encrypt, decrypt and compress steps through their own service to the demo's node
// agent: the file said to be encrypted asks for the password given, the decrypted one opens
// without it, and a compressed one keeps its pages.

#include "features/document_tools/presentation/pages/single_file/document_operation_callbacks.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Result of one qpdf run. The status stays -1 when the program did not start or finish, so it
// cannot be mistaken for a zero exit.
struct QpdfRun {
    int status = -1;
    QString output;
};

// Runs qpdf as an independent judge of the files written, so the tests do not rely on the
// service's own word.
QpdfRun qpdf(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("qpdf"), arguments);
    // False covers both a program that could not be started and one still running after 30
    // seconds.
    if (!process.waitForFinished(30000))
        return {};
    // Both streams are joined, so a caller can search for a message without knowing which one qpdf
    // wrote it to.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

bool qpdfInstalled()
{
    return qpdf({QStringLiteral("--version")}).status == 0;
}

class PdfProtectionDemo : public test::DemoAgentTest {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once, before the base class sets up its agent, and the test
        // body does not run.
        if (!qpdfInstalled())
            GTEST_SKIP() << "qpdf is not installed";
        test::DemoAgentTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The three pages are what the later page counts of "3" refer to.
        input = test::writeSamplePdf(folder.filePath(QStringLiteral("c.pdf")), 3);
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    QString input;
    DocumentAdvancedGrpcService service{channels};
};

TEST_F(PdfProtectionDemo, AnEncryptedFileAsksForTheGivenPasswords)
{
    // The first case covers two rules at once: spaces around the user password are dropped, and an
    // empty owner password falls back to the user one. The second keeps the two apart.
    const struct {
        const char* name;
        const char* user;
        const char* owner;  // what the page sends when the field is left empty: nothing
    } cases[] = {
        {"user_only.pdf", "  secret ", ""},
        {"both.pdf", "reader", "keeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = path(c.name);
        const OneFileReply reply = waitForTask(document_tools::encryptPDF(input, out, QString::fromUtf8(c.user),
            QString::fromUtf8(c.owner), QStringLiteral("请填写用户密码"), service));
        ASSERT_TRUE(reply.success) << reply.error.value_or(QString()).toStdString();
        EXPECT_EQ(reply.written, out);

        // For this option qpdf exits with 0 when a password is required, so zero here is not a
        // sign that the file opened.
        EXPECT_EQ(qpdf({QStringLiteral("--requires-password"), out}).status, 0) << "a password is needed to open it";
        // The file must open with "secret", not with "  secret " as it was passed in.
        const QString user = QString::fromUtf8(c.user).trimmed();
        const QpdfRun opened = qpdf({QStringLiteral("--show-encryption"), QStringLiteral("--password=") + user, out});
        EXPECT_TRUE(opened.output.contains(QStringLiteral("Supplied password is user password"))) << opened.output.toStdString();
        EXPECT_TRUE(opened.output.contains(QStringLiteral("AESv3"))) << opened.output.toStdString();
        // For user_only.pdf this gives "secret", so the same password must also be accepted as
        // owner; for both.pdf it is "keeper".
        const QString owner = QString::fromUtf8(c.owner).isEmpty() ? user : QString::fromUtf8(c.owner);
        const QpdfRun asOwner = qpdf({QStringLiteral("--show-encryption"), QStringLiteral("--password=") + owner, out});
        EXPECT_TRUE(asOwner.output.contains(QStringLiteral("password is owner password"))) << asOwner.output.toStdString();
        // Without this check, a file that opens with any password would pass the page count below.
        EXPECT_NE(qpdf({QStringLiteral("--show-npages"), QStringLiteral("--password=wrong"), out}).status, 0);
        EXPECT_EQ(qpdf({QStringLiteral("--show-npages"), QStringLiteral("--password=") + user, out}).output.trimmed(),
            QStringLiteral("3"));
    }
}

TEST_F(PdfProtectionDemo, DecryptingOpensTheFileOnlyWithItsPassword)
{
    // The locked file is made by the encrypt step itself, so that step has to succeed before
    // decryption can be judged.
    const QString locked = path("locked.pdf");
    ASSERT_TRUE(waitForTask(document_tools::encryptPDF(input, locked, QStringLiteral("secret"), {}, {}, service)).success);

    const QString wrong = path("wrong.pdf");
    const OneFileReply refused = waitForTask(document_tools::decryptPDF(locked, wrong, QStringLiteral("guess"), {}, service));
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(refused.error.has_value());
    // A refused password must leave no output file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(wrong));

    const QString open = path("open.pdf");
    const OneFileReply opened = waitForTask(document_tools::decryptPDF(locked, open, QStringLiteral("secret"), {}, service));
    ASSERT_TRUE(opened.success);
    // The file is opened without a password, so this shows that the encryption is gone and not
    // merely that "secret" was accepted.
    EXPECT_TRUE(qpdf({QStringLiteral("--show-encryption"), open}).output.contains(QStringLiteral("File is not encrypted")));
    EXPECT_EQ(qpdf({QStringLiteral("--show-npages"), open}).output.trimmed(), QStringLiteral("3"));
}

TEST_F(PdfProtectionDemo, EncryptingAFileThatIsNoPdfFailsAndWritesNothing)
{
    // The name ends in .pdf but the content is plain text, so the refusal has to come from reading
    // the file, not from its extension.
    const QString text = path("notes.pdf");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no pages here\n");
    // Closing writes the buffered text out before the service reads the file.
    file.close();
    const QString out = path("notes_encrypted.pdf");
    const OneFileReply reply = waitForTask(document_tools::encryptPDF(text, out, QStringLiteral("secret"), {}, {}, service));
    EXPECT_FALSE(reply.success);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(PdfProtectionDemo, ACompressedFileIsSmallerKeepsItsPagesAndSaysItsSizes)
{
    const QString out = path("small.pdf");
    const auto reply = waitForTask(service.compressPDF(input, out));
    ASSERT_TRUE(reply.success()) << reply.error().message();
    // Smaller alone would prove little, as a truncated file is smaller too; qpdf checks the
    // structure and the page count is compared next.
    EXPECT_EQ(qpdf({QStringLiteral("--check"), out}).status, 0);
    EXPECT_EQ(qpdf({QStringLiteral("--show-npages"), out}).output.trimmed(), QStringLiteral("3"));
    // The sizes reported are held against the files on disk, so the comparison at the end rests on
    // real sizes.
    EXPECT_EQ(reply.original_size(), QFileInfo(input).size());
    EXPECT_EQ(reply.new_size(), QFileInfo(out).size());
    // The objects packed into compressed object streams take less room than the input's.
    EXPECT_LT(reply.new_size(), reply.original_size());
}

} // namespace
} // namespace tolvane
