// The visual channel: the controller's selection limit, model check, stale answers and image
// reading, and the panel over the fake node agent's sample visual index, by text and by image.

#include "tests/features/search/search_agent.h"

#include "features/search/presentation/visual/visual_image_picker.h"
#include "features/search/presentation/visual/visual_result_card.h"
#include "features/search/presentation/visual/visual_search_panel.h"
#include "features/search/state/visual/visual_search_providers.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "features/knowledge/data/visual/visual_format_error.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/delay.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/feedback/circular_progress.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_knowledge/sample_knowledge.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_search/sample_visual_search.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using testing::waitForTask;

// Used both as the scope a controller is made under and as the present one, so a test makes
// answers stale by changing only the latter.
const VisualAuthority kScope{1, "profile-1", 1, "personal"};

// Answers every configuration with `key` (none: switched off), after `delayMs` of fake time.
class ScriptedVisual final : public VisualService {
public:
    // Maps a base id to its model key. An id that is missing and one mapped to nullopt both come
    // back as not enabled.
    std::map<std::string, std::optional<std::string>> keys;
    int delayMs = 0;
    int searches = 0;

    // The id is taken by value, so it lives in the coroutine and is still valid after the delay.
    QCoro::Task<VisualConfigurationSnapshot> configuration(VisualAuthority, SearchRpcScope&, std::string id) const override
    {
        if (delayMs > 0)
            co_await delay(delayMs);
        VisualConfigurationSnapshot snapshot;
        // The built-in model is clip for every base, so a base keyed clip matches it and one keyed
        // other does not.
        snapshot.builtinIdentity.key = "clip";
        snapshot.configuration.knowledgeBaseId = id;
        const auto found = keys.find(id);
        if (found != keys.end() && found->second) {
            snapshot.configuration.enabled = true;
            snapshot.configuration.identity = VisualIdentity{*found->second};
        }
        co_return snapshot;
    }
    QCoro::Task<VisualConfigurationSnapshot> configure(VisualAuthority, SearchRpcScope&, VisualConfiguration, bool, std::string) const override { co_return {}; }
    QCoro::Task<std::vector<VisualFileStatus>> files(VisualAuthority, SearchRpcScope&, std::string, std::vector<std::string>) const override { co_return {}; }
    QCoro::Task<VisualSearchResult> search(VisualAuthority, SearchRpcScope&, std::vector<std::string>, std::string, VisualQuery) const override
    {
        // The interface makes search const, so the count goes through a cast; this is defined only
        // while the object itself is not const, as in the tests here.
        ++const_cast<ScriptedVisual*>(this)->searches;
        VisualSearchResult result;
        result.hits.push_back(VisualHit{});
        co_return result;
    }
    QCoro::Task<QByteArray> preview(VisualAuthority, SearchRpcScope&, VisualAssetLocator) const override { co_return {}; }
    QCoro::Task<std::vector<KnowledgeBaseCatalogEntry>> knowledgeBases(VisualAuthority, SearchRpcScope&) const override { co_return {}; }
};

// The pointer must hold an exception, since rethrowing a null one is undefined; callers check the
// phase or the pointer first.
std::string whatOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// One controller goes through the selection limit, a blank query and the model check in turn, so
// each part clears what the one before it selected.
TEST(VisualSearchController, SelectsAtMostSixteenAndNeedsOneBuiltInModel)
{
    ScriptedVisual service;
    service.keys = {{"a", "clip"}, {"b", "clip"}, {"c", "other"}, {"d", std::nullopt}};
    VisualSearchController visual(service, kScope, [] { return std::optional(kScope); });
    for (int i = 0; i < 16; ++i)
        visual.select(QString::number(i), true);
    // Sixteen are already selected, so this one is left out: the list keeps its size and the phase
    // is cancelled, not failed.
    visual.select(QStringLiteral("17th"), true);
    EXPECT_EQ(visual.state().selectedKnowledgeBaseIds.size(), 16);
    EXPECT_EQ(visual.state().phase, VisualSearchPhase::cancelled) << "refused silently";
    for (int i = 0; i < 16; ++i)
        visual.select(QString::number(i), false);

    // The base selected next is a valid one, which leaves the blank text as the only reason not to
    // search.
    visual.query(VisualTextQuery{"  "});
    visual.select(QStringLiteral("a"), true);
    waitForTask(visual.search());
    EXPECT_EQ(visual.state().phase, VisualSearchPhase::idle) << "a blank text is no query";

    // a and b both use the built-in clip and are accepted; a with c mixes clip and other; d is
    // switched off. The last two end in the same mismatch error.
    const std::pair<QStringList, bool> cases[] = {{{"a", "b"}, true}, {{"a", "c"}, false}, {{"d"}, false}};
    for (const auto& [ids, accepted] : cases) {
        // A copy: each select replaces the state, and the list in it, being walked.
        const QStringList selected = visual.state().selectedKnowledgeBaseIds;
        for (const QString& id : selected)
            visual.select(id, false);
        for (const QString& id : ids)
            visual.select(id, true);
        visual.query(VisualTextQuery{"cat"});
        waitForTask(visual.search());
        if (accepted) {
            EXPECT_EQ(visual.state().phase, VisualSearchPhase::completed);
        } else {
            // Fatal, because the next line rethrows the error, and only a failed search is sure to
            // have one.
            ASSERT_EQ(visual.state().phase, VisualSearchPhase::failed);
            EXPECT_EQ(whatOf(visual.state().error), kVisualModelMismatch);
        }
    }
    // Only the pair a and b got as far as the service; the blank query and both refused selections
    // stopped before it.
    EXPECT_EQ(service.searches, 1);
}

// The wait is in the configuration call, which comes before the search call, so both interruptions
// fall between the two.
TEST(VisualSearchController, AnswersAfterACancelOrAScopeChangeAreDropped)
{
    ScopedFakeClock time;
    ScriptedVisual service;
    service.keys = {{"a", "clip"}};
    service.delayMs = 100;
    // Captured by reference, so the test can change the present scope while the controller still
    // holds kScope.
    std::optional<VisualAuthority> current = kScope;
    VisualSearchController visual(service, kScope, [&current] { return current; });
    visual.select(QStringLiteral("a"), true);
    visual.query(VisualTextQuery{"cat"});
    auto first = visual.search();
    EXPECT_EQ(visual.state().phase, VisualSearchPhase::searching);
    // Only the third value changes, from 1 to 2, and that is enough to make the waiting answer
    // stale.
    current = VisualAuthority{1, "profile-1", 2, "personal"};
    time.advance(100);
    // A dropped search still runs to its end, so its task becomes ready even though the state
    // stays as it was.
    ASSERT_TRUE(pumpUntil([&] { return first.isReady(); }));
    EXPECT_EQ(visual.state().phase, VisualSearchPhase::searching) << "the stale answer changed nothing";
    // The scope is compared again after the configuration arrives, so the search call itself is
    // not made.
    EXPECT_EQ(service.searches, 0);

    // Restoring the scope makes the second search valid again, so the cancel alone must account
    // for its answer being dropped.
    current = kScope;
    auto second = visual.search();
    visual.cancel();
    EXPECT_EQ(visual.state().phase, VisualSearchPhase::cancelled);
    // Lets the cancelled search finish its wait; without this the phase would be checked before a
    // late answer had any chance to overwrite it.
    time.advance(100);
    ASSERT_TRUE(pumpUntil([&] { return second.isReady(); }));
    EXPECT_EQ(visual.state().phase, VisualSearchPhase::cancelled);
}

TEST(VisualQueryImage, IsReadBoundedAndRefusedOutsideItsLimits)
{
    QTemporaryDir dir;
    // Sizes the file without writing any image data, since these cases turn on length alone. The
    // file closes when the lambda returns, before the reader opens it.
    const auto write = [&](const char* name, qsizetype size) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(size);
        return file.fileName();
    };
    const auto image = waitForTask(readVisualQueryImage(write("ok.png", 1024)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bytes.size(), 1024);
    EXPECT_EQ(image->name, "ok.png");
    // Just outside both ends of the range: an empty file, and one byte more than the service
    // accepts for a query image.
    for (qsizetype size : {qsizetype{0}, GrpcVisualService::kMaxQueryImageBytes + 1})
        EXPECT_THROW(waitForTask(readVisualQueryImage(write("bad.png", size))), VisualFormatError);
    // A file that cannot be opened gives the same exception type as a bad size, so a caller has
    // one kind of failure to handle.
    EXPECT_THROW(waitForTask(readVisualQueryImage(dir.filePath("missing.png"))), VisualFormatError);
}

// Runs the real panel, providers and gRPC service against the fake agent; only the scope, the
// service instance and the image picker are overridden.
class VisualPanelTest : public ::testing::Test {
protected:
    VisualPanelTest()
    {
        // The sample answers are installed and the services registered before the server starts,
        // so the first call already finds them.
        test::serveSampleVisualSearch(sample.visual);
        server.addService(&sample.admin);
        server.addService(&sample.visual);
        server.start();
        channels.channel = test::channelTo(server);
        // The panel takes its texts from this process-wide table, and the test compares a Chinese
        // label; the destructor resets it so that other suites are unaffected.
        setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    ~VisualPanelTest() override
    {
        // The view goes first, since its widgets may have calls open. Deferred deletions are then
        // sent by hand, because no event loop is returning here to handle them, and the open calls
        // are awaited while the channel and server still exist.
        placed.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pumpUntil([&] { return channels.channel->calls().openCalls() == 0; }));
        setEffectiveTranslationTable(nullptr);
    }

    // Looks up a widget by object name from the top-level window. It gives null when the name is
    // absent or the widget has another type, so it also serves to wait for a widget or to check
    // that it is gone.
    template <class Widget = QWidget>
    Widget* find(const QString& key) const
    {
        return placed->view()->window()->findChild<Widget*>(key);
    }

    // Declared in order of dependence: server after the sample services, service after the channel
    // holder, container after the service. Destruction runs the other way, so nothing outlives
    // what it points to.
    test::SampleKnowledgeAgent sample{std::chrono::milliseconds(0)};
    test::FakeNodeAgentServer server;
    test::SwappableChannel channels;
    GrpcVisualService service{channels};
    // Its length of 2048 is what the test later expects in the image request.
    QByteArray picked = QByteArray(2048, 'p');
    ProviderContainer container{{visualScopeProvider.overrideWith([](Ref&) {
                                     return std::make_unique<VisualScopeNotifier>(kScope);
                                 }),
        visualServiceProvider.overrideWithValue(&service),
        visualImagePickerProvider.overrideWithValue([this](QWidget*) -> QCoro::Task<std::optional<VisualImageQuery>> {
            co_return VisualImageQuery{picked, "query.png"};
        })}};
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(VisualPanelTest, SearchesByTextAndByImageAndShowsTheHitsWithThumbnails)
{
    placed = std::make_unique<test::ThemedPlacement>(new VisualSearchBranch(container),
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed->view()->window()->resize(1100, 900);
    placed->view()->show();
    QCoreApplication::processEvents();
    QPushButton* chip = nullptr;
    // The chip appears only once the list of bases has arrived, so the lookup is repeated until it
    // succeeds and its result is kept for the click.
    ASSERT_TRUE(pumpUntil([&] { return (chip = find<QPushButton>("visual_kb_kb-handbook")) != nullptr; }));
    QTest::mouseClick(chip, Qt::LeftButton);
    auto* field = find<QLineEdit>("visual_text_query");
    field->setText(QStringLiteral("会议室"));
    // QLineEdit sends textEdited for typing but not for setText, so the signal is sent by hand to
    // make the panel take the text as user input.
    emit field->textEdited(field->text());
    QPushButton* submit = find<QPushButton>("visual_search_submit");
    ASSERT_TRUE(submit->isEnabled());
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return container.read(visualSearchProvider).state().phase != VisualSearchPhase::searching; }));
    const VisualSearchState& done = container.read(visualSearchProvider).state();
    // Prints the search's own error when the phase is wrong; the pointer is tested first because
    // whatOf must not be given a null one.
    ASSERT_EQ(done.phase, VisualSearchPhase::completed) << (done.error ? whatOf(done.error) : std::string("no error"));
    ASSERT_TRUE(pumpUntil([&] { return find("visual_asset_kb-handbook_asset-1") != nullptr; }));
    EXPECT_EQ(sample.visual.search.requests().back().text(), "会议室");
    EXPECT_EQ(find<QLabel>("visual_result_cosine")->text(), "余弦相似度 0.8313");
    // Waits for both preview requests and for the spinners to disappear, so the screenshot shows
    // loaded thumbnails and not a moment in between.
    ASSERT_TRUE(pumpUntil([&] {
        const auto spinners = placed->view()->window()->findChildren<CircularProgress*>();
        return sample.visual.getPreview.requests().size() == 2
            && std::none_of(spinners.begin(), spinners.end(), [](QWidget* s) { return s->isVisible(); });
    }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("search_visual_panel.png")));

    QTest::mouseClick(find<QPushButton>("visual_query_image_mode"), Qt::LeftButton);
    // Checked straight after the click, without pumping: changing the mode replaces the query, and
    // results of the old one must not remain under it.
    EXPECT_EQ(find("visual_asset_kb-handbook_asset-1"), nullptr) << "a new query clears the results";
    // The overridden picker answers with the prepared bytes, so no file dialog opens; the answer
    // still arrives asynchronously, hence the wait for the name.
    QTest::mouseClick(find<QPushButton>("visual_image_query"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return find<QLabel>("visual_image_name")->text() == "query.png"; }));
    QTest::mouseClick(find<QPushButton>("visual_search_submit"), Qt::LeftButton);
    // The text search was the first request, so a count of two means that the image search has
    // reached the agent and back() is the image request.
    ASSERT_TRUE(pumpUntil([&] { return sample.visual.search.requests().size() == 2; }));
    EXPECT_EQ(sample.visual.search.requests().back().image().size(), 2048u);
    // The earlier results were cleared, so this hit can only come from the image search.
    ASSERT_TRUE(pumpUntil([&] { return find("visual_asset_kb-handbook_asset-2") != nullptr; }));
}

} // namespace
} // namespace tolvane
