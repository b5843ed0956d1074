/*
 * Opens the detail widget in a themed window, under a provider scope whose overrides lead to
 * services and values the fixture owns. A test first pushes its scripted replies, then calls
 * openDetail, and from then on finds and clicks widgets by object name through the window held in
 * placed. Ingest and visual calls use the inherited channels, while folder watches go to a second
 * server that the constructor starts. Afterwards a test can read back what happened from the
 * import count, the number of detail replies and the feedback messages.
 */
#pragma once

// The knowledge-base detail over the fake node agent's sample knowledge bases, with the ingest
// service reached through the test's channel, progress streams scripted per test (the sample's
// paced batch switched off), and the first-task marks counted in memory.

#include "tests/features/knowledge/pages/knowledge_pages_fixture.h"

#include "features/knowledge/presentation/detail/knowledge_base_detail_widget.h"
#include "features/knowledge/presentation/sync/directory_sync_dialog.h"
#include "features/knowledge/state/file_read_providers.h"
#include "features/onboarding/state/first_task_progress_controller.h"

#include "features/knowledge/data/ingest/kb_ingest_grpc_service.h"
#include "features/knowledge/data/visual/grpc_visual_service.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/ref.h"

#include <QPushButton>

namespace tolvane::test {

// Keeps the progress in memory for the life of the test. Only the import mark changes anything;
// the other marks hand back the progress as it stands.
class CountingFirstTaskPreferences final : public FirstTaskPreferences {
public:
    int imports = 0;
    FirstTaskProgress load() override { return progress; }
    FirstTaskProgress markImportSubmitted() override
    {
        // Counts every call, while the flag below stays true from the first one on. Two submitted
        // imports leave imports at 2 with the same progress, so a mark set twice can be told from
        // one set once.
        ++imports;
        progress.importSubmitted = true;
        return progress;
    }
    FirstTaskProgress markSearchSucceeded() override { return progress; }
    FirstTaskProgress markAiAnswerSucceeded() override { return progress; }
    FirstTaskProgress markResultSaved() override { return progress; }
    FirstTaskProgress progress;
};

// The percent runs from 0 to 100 and is sent as given, without being worked out from the counts:
// snapshot(1, 1, 0, 37.6F) reports 37.6 with no file completed.
inline kb::IngestProgressSnapshot snapshot(int pending, int processing, int completed, float percent)
{
    kb::IngestProgressSnapshot message;
    message.set_pending_count(pending);
    message.set_processing_count(processing);
    message.set_completed_count(completed);
    message.set_progress_percent(percent);
    return message;
}

// The signed-in profile as a test switches it.
using HeldProfile = StateHolder<std::optional<ProfileIdentityScope>>;
// Starts signed in as profile-a. The scope below watches this provider for its profile identity,
// so setting its state switches the profile for whatever depends on that identity. Being inline,
// it is one object in all the files that include this header.
inline const NotifierProvider<HeldProfile> heldProfileProvider{"heldProfileProvider",
    [](Ref&) { return std::make_unique<HeldProfile>(ProfileIdentityScope{QStringLiteral("profile-a"), 1}); }};

class KnowledgeDetailTest : public KnowledgePagesTest {
protected:
    KnowledgeDetailTest()
    {
        // Has to come before a detail is opened, because from here on the progress streams follow
        // what the test pushes.
        sample.ingest.useScriptedProgress();
        // The service is added before the start, since a gRPC server takes its services before it
        // begins to run. The channel comes last: watchService was already built over
        // watchChannels, and only now is there a server to reach.
        watchServer.addService(&sample.watch);
        watchServer.start();
        watchChannels.channel = channelTo(watchServer);
    }

    // Looks the base up by id among the sample's. An unknown id fails the test but still opens a
    // detail over an empty KnowledgeBase, so the caller gets a widget and not null.
    KnowledgeBaseDetailWidget* openDetail(const char* id, int width = 1280, int height = 860)
    {
        std::optional<KnowledgeBase> chosen;
        for (const KnowledgeBase& base : bases()) {
            if (base.id == QLatin1String(id))
                chosen = base;
        }
        EXPECT_TRUE(chosen.has_value());
        return openDetail(chosen.value_or(KnowledgeBase{}), width, height);
    }

    // Call this before shown, showsNow or click, which all go through placed. On a second call the
    // new view is built before the old placement is destroyed, so both exist for a moment.
    KnowledgeBaseDetailWidget* openDetail(const KnowledgeBase& base, int width = 1280, int height = 860)
    {
        // The widget is given scope and not container; with container it would miss the overrides
        // declared below.
        placed = std::make_unique<ThemedPlacement>(new KnowledgeBaseDetailWidget(scope, base),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        placed->view()->window()->resize(width, height);
        QCoreApplication::processEvents();
        return static_cast<KnowledgeBaseDetailWidget*>(placed->view());
    }

    // A shown widget of that key; closed dialogs may linger until deleted.
    template <class Widget = QWidget>
    Widget* shown(const QString& key) const
    {
        // Stays null when the wait runs out, so the caller has to check the result.
        Widget* found = nullptr;
        pumpUntil([&] {
            // Searches from the window and not from the detail, so that dialogs opened over it are
            // found too. With several visible matches the last one is returned.
            for (Widget* widget : placed->view()->window()->findChildren<Widget*>(key)) {
                if (widget->isVisible())
                    found = widget;
            }
            return found != nullptr;
        });
        return found;
    }

    // Deletes the views that rebuilt screens let go of, so a lookup by key finds the current one.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Whether a widget of that key shows now, without waiting.
    bool showsNow(const QString& key) const
    {
        for (QWidget* widget : placed->view()->window()->findChildren<QWidget*>(key)) {
            if (widget->isVisible())
                return true;
        }
        return false;
    }

    // A failed ASSERT here leaves only this method, and the calling test goes on. A disabled
    // button ignores click() without a failure, so tests wait for the effect they expect
    // afterwards.
    void click(const char* key)
    {
        auto* button = shown<QAbstractButton>(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        button->click();
        QCoreApplication::processEvents();
    }

    // Compares the whole text, and looks through all the feedback gathered so far, so an equal
    // message from an earlier step counts as well.
    bool feedbackSays(const QString& message) const
    {
        for (const AppFeedbackEvent& event : feedback) {
            if (event.message == message)
                return true;
        }
        return false;
    }

    // The services and values from here on are declared before scope because its overrides keep
    // their addresses or reach them through this. Members are destroyed in reverse order, so scope
    // goes first.
    KBIngestGrpcService ingestService{channels};
    GrpcVisualService visualService{channels};
    int detailReplies = 0;
    // The folder watches on a server of their own, and the folder the picker answers with.
    FakeNodeAgentServer watchServer;
    SwappableChannel watchChannels;
    KBDirectoryWatchGrpcService watchService{watchChannels};
    // Read when the picker is asked, not when the fixture is built, so a test can set it at any
    // time before the click. Until then the picker answers with an empty path.
    QString pickedFolder;
    std::shared_ptr<CountingFirstTaskPreferences> firstTask = std::make_shared<CountingFirstTaskPreferences>();
    // A child of the inherited container: the providers listed here are replaced for the detail
    // only, and the others are still found in the parent.
    ProviderContainer scope{container,
        {kbIngestServiceProvider.overrideWithValue(&ingestService),
            visualServiceProvider.overrideWithValue(&visualService),
            kbIngestProgressWatcherProvider.overrideWithValue(
                [this](std::optional<std::string> batchId, std::string knowledgeBaseId,
                    std::function<void(const IngestBatchProgress&)> onProgress,
                    std::function<void(const CallStatus&)> onFinished) {
                    return ingestService.watchIngestProgress(
                        std::move(batchId), std::move(knowledgeBaseId), std::move(onProgress), std::move(onFinished));
                }),
            knowledgeImportLimitsLoaderProvider.overrideWithValue(
                [this]() -> QCoro::Task<KnowledgeImportLimits> {
                    co_return convertToKnowledgeImportLimits(co_await ingestService.getImportLimits());
                }),
            kbDirectoryWatchServiceProvider.overrideWithValue(&watchService),
            kbDirectoryPickerProvider.overrideWithValue(
                DirectoryPicker([this](QWidget*) -> QCoro::Task<QString> { co_return pickedFolder; })),
            // Counts the detail replies that reached the app, kept or not.
            kbDetailLoaderProvider.overrideWith([this](Ref&) -> KBDetailLoader {
                // Read from the parent container, because in scope this very override is what the
                // provider gives, and asking there would lead back here.
                KBDetailLoader inner = container.read(kbDetailLoaderProvider);
                return [inner, this](QString knowledgeBaseId, QString fileRecordId)
                           -> QCoro::Task<std::optional<FileProcessingDetailResult>> {
                    QCoro::Task<std::optional<FileProcessingDetailResult>> reading =
                        inner(std::move(knowledgeBaseId), std::move(fileRecordId));
                    // The count goes up only once the reply is in, so a request still under way
                    // does not show. A failure counts as a reply too and is thrown on, so the
                    // caller sees the same outcome as without the counter.
                    try {
                        std::optional<FileProcessingDetailResult> result = co_await std::move(reading);
                        ++detailReplies;
                        co_return result;
                    } catch (...) {
                        ++detailReplies;
                        throw;
                    }
                };
            }),
            profileIdentityScopeProvider.overrideWith(
                [](Ref& ref) -> std::optional<ProfileIdentityScope> { return ref.watch(heldProfileProvider); }),
            firstTaskPreferencesProvider.overrideWith(
                [this](Ref&) -> std::shared_ptr<FirstTaskPreferences> { return firstTask; })}};
};

} // namespace tolvane::test
