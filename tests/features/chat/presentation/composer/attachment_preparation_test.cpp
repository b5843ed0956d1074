// The attachment rules the composer relies on: the MIME guess, the return to local processing,
// the cloud-scope match and the preparation of a run's attachments on this or another machine.

#include "features/chat/presentation/composer/attachments/attachment_mime_type.h"
#include "features/chat/presentation/composer/attachments/attachment_processing_rules.h"
#include "features/chat/presentation/composer/attachments/workbench_attachments.h"

#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;
namespace capability = brivanta::facade::capability;

// Makes a pending file with no processing choice and without marking it as an image, even when the
// guessed MIME type is one. The path under /home/u is what the same-machine test later expects as
// the url.
PendingChatAttachment file(const QString& name, qint64 size = 10)
{
    return PendingChatAttachment{.name = name, .path = QStringLiteral("/home/u/") + name, .size = size,
        .mimeType = guessAttachmentMimeType(name)};
}

PendingChatAttachment folder(const QString& name)
{
    return PendingChatAttachment{.name = name, .path = QStringLiteral("/home/u/") + name, .mimeType = kFolderMimeType,
        .isFolder = true};
}

// The scope in force for each preparation. Going by the match cases below, 3 is the profile's
// generation and 7 the space's revision.
const CapabilityRoutingScope kScope{QStringLiteral("profile"), 3, QStringLiteral("space"), 7};

// Sets the authority kind explicitly, because a scope with the same ids but another kind does not
// match.
capability::RoutingScope wireScope(const CapabilityRoutingScope& scope)
{
    capability::RoutingScope wire = toRoutingScope(scope);
    wire.set_authority_kind(capability::ROUTING_AUTHORITY_KIND_ACTIVE_SELECTION);
    return wire;
}

// Makes a file set for cloud processing. The provider and scope are parameters so that a test can
// make them stale or leave the scope out, while the text range and the page are there to show what
// a reset keeps.
PendingChatAttachment cloudFile(const QString& name, const QString& providerId, std::optional<capability::RoutingScope> scope)
{
    PendingChatAttachment attachment = file(name);
    llm::AttachmentProcessing processing;
    processing.set_mode(llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
    processing.set_provider_id(providerId.toStdString());
    processing.set_provider_revision(4);
    processing.set_space_id("space");
    processing.set_provider_config_sha256("digest");
    processing.set_text_start(100);
    processing.set_text_length(500);
    processing.add_pages(2);
    // Without this assignment the message has no scope at all, which the "cloud choice without
    // scope" case depends on.
    if (scope) {
        *processing.mutable_scope() = *scope;
    }
    attachment.processing = processing;
    return attachment;
}

// Records the preparation's calls to the outside.
struct Outside {
    bool sameMachine = false;
    // Counts how often the preparation asks about the machine; zero shows that a refusal came
    // before the question.
    int sameMachineChecks = 0;
    QStringList uploaded;
    std::optional<QString> failUploadOf;

    // The returned function points back to this object and changes its counter, so the object must
    // outlive it. The wait inside prepare() takes care of that.
    SameMachineCheck check()
    {
        return [this]() -> QCoro::Task<bool> {
            ++sameMachineChecks;
            co_return sameMachine;
        };
    }
    AttachmentUploader uploader()
    {
        // The attachment is taken by value so that the coroutine has its own copy for as long as
        // it runs.
        return [this](PendingChatAttachment attachment) -> QCoro::Task<llm::Attachment> {
            // An empty optional equals no name, so by default no upload fails. The throw comes
            // before the name is recorded, which is why a refused file is missing from uploaded.
            if (failUploadOf == attachment.name) {
                throw StateError(QStringLiteral("upload refused"));
            }
            uploaded.append(attachment.name);
            // Only an id and a name are filled in, so any processing on the finished attachment
            // must have been added by the preparation after the upload.
            llm::Attachment stored;
            stored.set_attachment_id("stored-" + attachment.name.toStdString());
            stored.set_name(attachment.name.toStdString());
            co_return stored;
        };
    }
    // Runs a whole preparation to its end against kScope. The default provider p1 is the one that
    // cloud files must name to be accepted.
    std::vector<llm::Attachment> prepare(PendingChatAttachments pending, const QString& providerId = QStringLiteral("p1"))
    {
        return testing::waitForTask(prepareWorkbenchAttachments(std::move(pending), providerId, check(), kScope, uploader()));
    }
};

TEST(AttachmentMimeType, GuessesFromTheLastExtensionInAnyCase)
{
    // Only the part after the last dot counts, so backup.tar.gz is gzip. A name without a dot is
    // looked up whole: "md" gives markdown, while "README" is unknown and falls back to
    // octet-stream, as does the empty extension of "trailing.".
    const QList<std::pair<const char*, const char*>> cases{
        {"Report.PDF", "application/pdf"},
        {"backup.tar.gz", "application/gzip"},
        {"README", "application/octet-stream"},
        {"md", "text/markdown"},
        {"/photos/a.JPE", "image/jpeg"},
        {"slides.pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"clip.oga", "audio/ogg"},
        {"main.rs", "text/x-rust"},
        {"archive.7z", "application/x-7z-compressed"},
        {"trailing.", "application/octet-stream"},
        {"notes.unknown", "application/octet-stream"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(guessAttachmentMimeType(QString::fromUtf8(name)), QLatin1String(expected)) << name;
    }
}

TEST(AttachmentProcessingRules, ResetReturnsFilesToLocalKeepingTheirSelection)
{
    const PendingChatAttachments reset = resetAttachmentCloudProcessing(
        {cloudFile(QStringLiteral("a.pdf"), QStringLiteral("p1"), wireScope(kScope)), file(QStringLiteral("b.txt")),
            folder(QStringLiteral("src"))});
    ASSERT_EQ(reset.size(), 3);
    // Everything tied to the provider is cleared, with the revision going from 4 to 0, but the
    // text range of 100 and 500 and the chosen page survive because they apply to local processing
    // too.
    const llm::AttachmentProcessing& cloud = *reset[0].processing;
    EXPECT_EQ(cloud.mode(), llm::FILE_PROCESSING_MODE_LOCAL);
    EXPECT_TRUE(cloud.provider_id().empty());
    EXPECT_EQ(cloud.provider_revision(), 0);
    EXPECT_TRUE(cloud.space_id().empty());
    EXPECT_TRUE(cloud.provider_config_sha256().empty());
    EXPECT_FALSE(cloud.has_scope());
    EXPECT_EQ(cloud.text_start(), 100u);
    EXPECT_EQ(cloud.text_length(), 500u);
    EXPECT_EQ(cloud.pages_size(), 1);
    // A file that had no processing is given a local one with the default length. The assertion
    // has to stop the test here, since the next line reads the optional.
    ASSERT_TRUE(reset[1].processing);
    EXPECT_EQ(reset[1].processing->text_length(), kDefaultAttachmentTextLength);
    EXPECT_FALSE(reset[2].processing) << "a folder is kept as it is";
    EXPECT_EQ(reset[2].name, QStringLiteral("src"));
}

TEST(AttachmentProcessingRules, ScopeMatchesOnlyTheActiveSelectionInForce)
{
    capability::RoutingScope gateway = wireScope(kScope);
    gateway.set_authority_kind(capability::ROUTING_AUTHORITY_KIND_EXPLICIT_GATEWAY);
    // Each failing row differs from the matching one in a single respect. Revisions must be equal,
    // not merely recent: 8 is refused against 7 here, and 6 is refused in the preparation cases
    // below.
    const struct {
        const char* name;
        capability::RoutingScope scope;
        std::optional<CapabilityRoutingScope> current;
        bool matches;
    } cases[] = {
        {"same", wireScope(kScope), kScope, true},
        {"no current scope", wireScope(kScope), std::nullopt, false},
        {"explicit gateway", gateway, kScope, false},
        {"other generation", wireScope({QStringLiteral("profile"), 4, QStringLiteral("space"), 7}), kScope, false},
        {"other space revision", wireScope({QStringLiteral("profile"), 3, QStringLiteral("space"), 8}), kScope, false},
        {"other profile", wireScope({QStringLiteral("other"), 3, QStringLiteral("space"), 7}), kScope, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attachmentScopeMatches(c.scope, c.current), c.matches) << c.name;
    }
}

TEST(WorkbenchAttachments, SameMachinePassesEverythingByPath)
{
    Outside outside{.sameMachine = true};
    // The folder and the empty file are included because both go through by path like any other
    // attachment when the machine is shared.
    const auto built = outside.prepare({file(QStringLiteral("a.png")), folder(QStringLiteral("src")), file(QStringLiteral("empty.txt"), 0)});
    ASSERT_EQ(built.size(), 3u);
    EXPECT_TRUE(outside.uploaded.isEmpty());
    EXPECT_EQ(built[0].url(), "/home/u/a.png");
    EXPECT_EQ(built[0].kind(), llm::ATTACHMENT_KIND_FILE) << "the image flag follows the picker, not the content";
    EXPECT_EQ(built[0].mime_type(), "image/png");
    EXPECT_EQ(built[0].processing().mode(), llm::FILE_PROCESSING_MODE_LOCAL);
    EXPECT_EQ(built[0].processing().text_length(), kDefaultAttachmentTextLength);
    EXPECT_EQ(built[1].kind(), llm::ATTACHMENT_KIND_FOLDER);
    EXPECT_EQ(built[1].url(), "/home/u/src");
    EXPECT_FALSE(built[1].has_processing());
    EXPECT_EQ(built[2].url(), "/home/u/empty.txt");
}

TEST(WorkbenchAttachments, OtherMachineUploadsInOrderAndKeepsTheProcessing)
{
    Outside outside;
    PendingChatAttachment image = file(QStringLiteral("shot.png"));
    image.isImage = true;
    const auto built = outside.prepare({image, cloudFile(QStringLiteral("a.pdf"), QStringLiteral("p1"), wireScope(kScope))});
    // Uploads must follow the order of the pending list, and the built attachments come back in
    // that same order.
    EXPECT_EQ(outside.uploaded, (QStringList{QStringLiteral("shot.png"), QStringLiteral("a.pdf")}));
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].attachment_id(), "stored-shot.png");
    EXPECT_EQ(built[0].processing().text_length(), kDefaultAttachmentTextLength);
    // The cloud choice survives the upload because its provider and scope both match the ones in
    // force.
    EXPECT_EQ(built[1].processing().mode(), llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
    EXPECT_EQ(built[1].processing().provider_id(), "p1");
}

TEST(WorkbenchAttachments, RefusalsStopThePreparationBeforeLaterUploads)
{
    // Cloud choices are checked for the whole list first: with a stale provider on the second
    // file, a.txt is not uploaded and the machine is not asked about. A remote folder is noticed
    // only on its turn, so a.txt before it is already uploaded and b.txt after it is not.
    const struct {
        const char* name;
        PendingChatAttachments pending;
        std::optional<QString> failUploadOf;
        QStringList uploaded;
        int sameMachineChecks;
        std::string message;
    } cases[] = {
        {"remote folder", {file(QStringLiteral("a.txt")), folder(QStringLiteral("src")), file(QStringLiteral("b.txt"))},
            std::nullopt, {QStringLiteral("a.txt")}, 1, "Remote folder attachments are not supported"},
        {"provider changed", {file(QStringLiteral("a.txt")), cloudFile(QStringLiteral("c.pdf"), QStringLiteral("p0"), wireScope(kScope))},
            std::nullopt, {}, 0, "文件云端处理范围已改变，请重新选择。"},
        {"cloud choice without scope", {cloudFile(QStringLiteral("c.pdf"), QStringLiteral("p1"), std::nullopt)},
            std::nullopt, {}, 0, "文件云端处理范围已改变，请重新选择。"},
        {"scope moved on", {cloudFile(QStringLiteral("c.pdf"), QStringLiteral("p1"), wireScope({QStringLiteral("profile"), 3, QStringLiteral("space"), 6}))},
            std::nullopt, {}, 0, "文件云端处理范围已改变，请重新选择。"},
        {"failed upload", {file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))},
            QStringLiteral("b.txt"), {QStringLiteral("a.txt")}, 1, "upload refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row keeps the uploads and the check count from adding up across
        // cases.
        Outside outside{.failUploadOf = c.failUploadOf};
        try {
            outside.prepare(c.pending);
            // Without this, a preparation that wrongly succeeds could pass unnoticed when its
            // uploads and count happen to match.
            ADD_FAILURE() << "the preparation went through";
        } catch (const AppError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(outside.uploaded, c.uploaded);
        EXPECT_EQ(outside.sameMachineChecks, c.sameMachineChecks);
    }
}

TEST(WorkbenchAttachments, NothingPendingAsksNothing)
{
    Outside outside;
    EXPECT_TRUE(outside.prepare({}).empty());
    // With an empty list the answer could make no difference, so the machine question must not be
    // asked.
    EXPECT_EQ(outside.sameMachineChecks, 0);
}

} // namespace
} // namespace tolvane
