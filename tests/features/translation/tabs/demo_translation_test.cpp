// The demo's rule-based translation facade, served as the fake-node-agent executable serves it:
// a text, a file and a subtitle file translated through the tabs with the user's consent.

#include "features/translation/data/operation/grpc_translation_gateway.h"
#include "features/translation/state/translation_providers/file_translation_notifier.h"
#include "features/translation/state/translation_providers/subtitle_translation_notifier.h"
#include "features/translation/state/translation_providers/text_translation_notifier.h"
#include "features/translation/state/translation_providers/translation_entry_parts.h"
#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_translation/rule_translation_service.h"

#include "tests/features/translation/operation/task_outcome.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace test;

// Runs the real gateway and the tabs' notifiers against a rule-based service behind a fake server.
// The provider container replaces just the scope, the gateway and the facade service, so the
// remaining providers are the application's own.
class DemoTranslationTest : public ::testing::Test {
protected:
    // The members declared below are constructed before this body runs, so the gateway and
    // `detect` receive `channels` while it has no channel yet. It is filled in here, once the
    // server has started.
    DemoTranslationTest()
    {
        server.addService(&rules);
        server.start();
        channels.channel = channelTo(server);
    }
    ~DemoTranslationTest() override
    {
        // The container goes first, while the gateway, `detect`, the channel and the server its
        // providers work with still exist. Calls still open are then drained before the members
        // are destroyed.
        container.reset();
        drainCalls(server, channels.channel);
    }

    void SetUp() override
    {
        auto& directory = container->read(translationDirectoryProvider);
        // The directory loads asynchronously, so the selections below have to wait for a value
        // that is not being reloaded. A failed ASSERT in SetUp() keeps the test body from running.
        ASSERT_TRUE(pumpUntil([&] { return directory.state().hasValue() && !directory.state().isLoading(); }));
        ASSERT_EQ(directory.state().value().targets().size(), 1);
        // Each entry has its own selection, so the single target has to be chosen three times.
        for (TranslationEntry entry : {TranslationEntry::text, TranslationEntry::files, TranslationEntry::subtitles}) {
            container->read(translationSelectionProvider(entry)).select(directory.state().value().targets()[0]->selection());
        }
    }

    // Runs `task`, consenting to the text processing when the entry's operation asks.
    void consentAndFinish(TranslationEntry entry, const std::shared_ptr<TaskOutcome<bool>>& run)
    {
        auto& operation = container->read(translationOperationProvider(entry));
        // The task is already running when it is passed in. Consent is given once the operation
        // waits for it, and the run can then finish. A failed ASSERT leaves this helper alone, so
        // the test body still goes on to its own checks.
        ASSERT_TRUE(pumpUntil([&] { return operation.state().phase == TranslationPhase::awaitingConsent; }));
        operation.accept(true, false);
        ASSERT_TRUE(pumpUntil([&] { return run->done; }));
        EXPECT_EQ(operation.state().phase, TranslationPhase::completed);
    }

    // Writes a file into the temporary directory and returns its path. The QFile is closed, and so
    // flushed, when it goes out of scope, so the caller can read all the bytes. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Members are constructed in this order and destroyed in reverse, so the service and server
    // must stay ahead of what connects to them.
    RuleTranslationService rules;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    std::shared_ptr<GrpcTranslationGateway> gateway = std::make_shared<GrpcTranslationGateway>(channels);
    TranslationFacadeGrpcService detect{channels};
    std::optional<CapabilityRoutingScope> routing = CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("space-1"), 1};
    // The scope override captures `this` and reads `routing` when the provider is evaluated. The
    // unique_ptr lets the destructor drop the container before the other members.
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(std::vector<Override>{
        capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
        translationGatewayProvider.overrideWithValue(gateway),
        translationFacadeServiceProvider.overrideWithValue(&detect)});
    QTemporaryDir dir;
};

TEST_F(DemoTranslationTest, TranslatesATextAFileAndASubtitleFile)
{
    auto& text = container->read(textTranslationProvider);
    text.updateText(0, QStringLiteral("hello"));
    // The notifier is a parameter, not a capture. A coroutine keeps its parameters in its own
    // frame, whereas captures live in the lambda object, a temporary that is gone before the
    // coroutine resumes.
    consentAndFinish(TranslationEntry::text, startTask([](TextTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translate();
        co_return true;
    }(text)));
    EXPECT_EQ(text.state().results, QStringList{QStringLiteral("〔zh〕hello")});
    EXPECT_EQ(text.state().detectedLanguages, QStringList{QStringLiteral("en")});

    auto& files = container->read(fileTranslationProvider);
    files.addFiles(translatableFileRecords({writeFile(QStringLiteral("notes.md"), QByteArray("One.\n\nTwo."))}));
    consentAndFinish(TranslationEntry::files, startTask([](FileTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translateAll();
        co_return true;
    }(files)));
    ASSERT_EQ(files.state().files.size(), 1);
    // One file was added, so index 0 is the translated one. The ASSERT on its output below guards
    // the dereference of outputPath.
    const FileTranslateItem& done = files.state().files[0];
    EXPECT_EQ(done.status, FileTranslateStatus::done);
    ASSERT_TRUE(done.hasOutputFile());
    QFile written(*done.outputPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The mark appears before each of the two paragraphs and the blank line between them is kept,
    // so the file was translated by paragraph and not as one block.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("〔zh〕One.\n\n〔zh〕Two."));

    auto& subtitles = container->read(subtitleTranslationProvider);
    // The path is taken by value because it comes from a temporary and must outlive the
    // coroutine's first suspension.
    auto load = startTask([](SubtitleTranslationNotifier& n, QString path) -> QCoro::Task<bool> {
        co_await n.loadSrtFile(path, QStringLiteral("movie.en.srt"));
        co_return true;
    }(subtitles, writeFile(QStringLiteral("movie.en.srt"), QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi\n"))));
    // Loading asks for no consent, so it is awaited without the helper. It must be done before
    // translateAll(), which works on the loaded entries.
    ASSERT_TRUE(pumpUntil([&] { return load->done; }));
    consentAndFinish(TranslationEntry::subtitles, startTask([](SubtitleTranslationNotifier& n) -> QCoro::Task<bool> {
        co_await n.translateAll();
        co_return true;
    }(subtitles)));
    // The number and the time line come back unchanged, and only the subtitle's text gets the
    // mark.
    EXPECT_EQ(toSrtContent(subtitles.state().entries), QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n〔zh〕Hi\n"));
}

} // namespace
} // namespace tolvane
