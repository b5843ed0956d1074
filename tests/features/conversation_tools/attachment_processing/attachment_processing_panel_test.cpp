// The panel's policy loads by generation: a late answer of an older load is void, a change of
// provider or scope returns every file to local processing after the next frame, a failed or
// foreign policy leaves local processing only, and the editors write their edits back.

#include "features/conversation_tools/attachment_processing/attachment_processing_panel.h"
#include "features/conversation_tools/attachment_processing/attachment_selection_editor.h"

#include "core/file/processing/file_processing_selector.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QCoro/QCoroFuture>
#include <QDir>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "attachment_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace tolvane {
namespace {

using test::file;
using test::kScope;
using test::wireScope;

// Plays both the panel's policy source and its owner, so that a test decides when each load
// answers and in what order. A load the panel starts is recorded in loads with an open promise;
// answering or failing that promise resumes the coroutine the panel is waiting on. What the panel
// reports is kept in reported and passed straight back through setInputs. A policy has to fit the
// current scope to be accepted, so policyFor fills both the space id and the wire scope from the
// same value.
llm::ProviderFilePolicy policyFor(const QString& providerId, const CapabilityRoutingScope& scope = kScope)
{
    llm::ProviderFilePolicy made;
    made.set_provider_id(providerId.toStdString());
    made.set_provider_revision(3);
    made.set_display_name("云端模型");
    made.set_endpoint("https://files.example.test/v1");
    made.set_supports_vision(true);
    made.set_can_list(true);
    made.set_space_id(scope.spaceId.toStdString());
    made.set_provider_config_sha256("abc");
    *made.mutable_scope() = wireScope(scope);
    return made;
}

struct PendingLoad {
    QString providerId;
    CapabilityRoutingScope scope;
    // QPromise cannot be copied, so it is shared between this record and the loader coroutine that
    // waits on its future.
    std::shared_ptr<QPromise<llm::ProviderFilePolicy>> promise;

    // Works once for each load: after finish a QPromise takes no more results. The result goes in
    // before finish, since the waiting coroutine reads it as soon as it resumes on the finished
    // future.
    void answer(llm::ProviderFilePolicy policy)
    {
        promise->start();
        promise->addResult(std::move(policy));
        promise->finish();
    }
    // The exception is stored before finish, so the awaited future rethrows it and the panel sees
    // the loader itself throw.
    void fail()
    {
        promise->start();
        promise->setException(std::make_exception_ptr(std::runtime_error("refused")));
        promise->finish();
    }
};

class AttachmentProcessingPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        panel = new AttachmentProcessingPanel(container,
            [this](QString providerId, CapabilityRoutingScope scope) -> QCoro::Task<llm::ProviderFilePolicy> {
                // The load is recorded before the coroutine suspends, so a test finds it in loads
                // as soon as the panel has asked. The parameters are taken by value, which keeps
                // copies in the coroutine across the wait.
                auto promise = std::make_shared<QPromise<llm::ProviderFilePolicy>>();
                loads.push_back({providerId, scope, promise});
                QFuture<llm::ProviderFilePolicy> future = promise->future();
                co_await future;
                co_return future.result();
            },
            [this](PendingChatAttachments next) {
                // Takes the report as the new list and hands it back, so the panel's next change
                // builds on its last one. The copy in reported lets tests count reports and look
                // at the latest.
                reported.push_back(next);
                attachments = next;
                panel->setInputs({providerId, attachments, enabled, true});
            },
            [this](QWidget*, llm::ProviderFilePolicy policy) { opened.push_back(policy); });
        auto* column = new QVBoxLayout(placed.view());
        column->addWidget(panel);
        column->addStretch();
        placed.view()->resize(560, 640);
        // One plain file, one image and one folder, three cases the panel treats differently.
        attachments = {file(QStringLiteral("report.pdf")), file(QStringLiteral("shot.png"), true),
            file(QStringLiteral("src"), false, true)};
        panel->setInputs({providerId, attachments, enabled, true});
    }

    void TearDown() override
    {
        // Loads the test left unanswered fail, so that the panel's waits end with the test.
        for (PendingLoad& load : loads) {
            if (!load.promise->future().isFinished())
                load.fail();
        }
        QCoreApplication::processEvents();
        setEffectiveTranslationTable(nullptr);
    }

    // The frame after which scheduled resets are reported.
    void nextFrame() { QCoreApplication::processEvents(); }

    void switchScope(std::optional<CapabilityRoutingScope> next)
    {
        // The value has to change before the invalidation, because the override reads scopeNow
        // when the provider is computed again. The new load is in loads by the time this function
        // returns.
        scopeNow = std::move(next);
        container.invalidate(capabilityRoutingScopeProvider);
        QCoreApplication::processEvents();
    }

    bool cloudEverywhere(const PendingChatAttachments& list) const
    {
        // A file with no processing yet counts as not in the cloud; folders are passed over, so a
        // list of folders alone, or an empty one, gives true.
        for (const auto& attachment : list) {
            if (!attachment.isFolder && (!attachment.processing || attachment.processing->mode() != llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD))
                return false;
        }
        return true;
    }

    std::optional<CapabilityRoutingScope> scopeNow = kScope;
    ProviderContainer container{{capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return scopeNow; })}};
    std::deque<PendingLoad> loads;
    std::vector<PendingChatAttachments> reported;
    std::vector<llm::ProviderFilePolicy> opened;
    PendingChatAttachments attachments;
    QString providerId = QStringLiteral("p-a");
    bool enabled = true;
    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    // Owned by the placed view once the layout adopts it, so the fixture does not delete it.
    AttachmentProcessingPanel* panel = nullptr;
};

TEST_F(AttachmentProcessingPanelTest, SwitchingProviderReturnsFilesToLocalAndVoidsTheOlderLoad)
{
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads.front().providerId, QStringLiteral("p-a"));
    EXPECT_EQ(loads.front().scope, kScope);
    panel->chooseMode(FileProcessingMode::providerCloud);
    EXPECT_TRUE(reported.empty()) << "no cloud before the policy arrived";

    loads.front().answer(policyFor(QStringLiteral("p-a")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->policy().has_value(); }));
    panel->chooseMode(FileProcessingMode::providerCloud);
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(cloudEverywhere(reported.back()));
    EXPECT_FALSE(reported.back().at(2).processing) << "the folder is left alone";
    EXPECT_EQ(panel->selector()->shownMode(), FileProcessingMode::providerCloud);

    // The generation and the dropped policy change within setInputs, but the files' return to
    // local processing is only scheduled, which is why a frame runs before reported is read.
    const int before = panel->generation();
    providerId = QStringLiteral("p-b");
    panel->setInputs({providerId, attachments, enabled, true});
    EXPECT_EQ(panel->generation(), before + 1);
    EXPECT_FALSE(panel->policy());
    nextFrame();
    EXPECT_FALSE(cloudEverywhere(reported.back()));
    for (const auto& attachment : reported.back()) {
        if (!attachment.isFolder) {
            EXPECT_EQ(attachment.processing->mode(), llm::FILE_PROCESSING_MODE_LOCAL);
        }
    }
    // The cloud stays off until the new provider's policy arrives.
    const auto count = reported.size();
    panel->chooseMode(FileProcessingMode::providerCloud);
    EXPECT_EQ(reported.size(), count);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads.back().providerId, QStringLiteral("p-b"));
}

TEST_F(AttachmentProcessingPanelTest, OnlyTheNewestLoadSetsThePolicy)
{
    // Only the space revision differs from kScope, 6 instead of 5, and that is enough to start a
    // second load.
    switchScope(CapabilityRoutingScope{QStringLiteral("u1"), 2, QStringLiteral("s1"), 6});
    ASSERT_EQ(loads.size(), 2u);
    // The older load answers last; it is void.
    loads.back().answer(policyFor(QStringLiteral("p-a"), *scopeNow));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->policy().has_value(); }));
    loads.front().answer(policyFor(QStringLiteral("p-a")));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->policy()->scope().space_revision(), 6);

    // A failure of the newest load drops the policy and shows nothing.
    switchScope(CapabilityRoutingScope{QStringLiteral("u1"), 2, QStringLiteral("s1"), 7});
    loads.back().fail();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->policy());
}

TEST_F(AttachmentProcessingPanelTest, APolicyOfAnotherSpaceOrWithoutVisionOffersNoCloud)
{
    llm::ProviderFilePolicy foreign = policyFor(QStringLiteral("p-a"));
    // The wire scope inside still matches the request, so the space id alone makes the panel
    // refuse this policy.
    foreign.set_space_id("elsewhere");
    loads.front().answer(foreign);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->policy());

    // A new profile generation, 3 instead of 2, starts another load, which gives the test a second
    // promise to answer.
    switchScope(CapabilityRoutingScope{QStringLiteral("u1"), 3, QStringLiteral("s1"), 5});
    llm::ProviderFilePolicy blind = policyFor(QStringLiteral("p-a"), *scopeNow);
    blind.set_supports_vision(false);
    loads.back().answer(blind);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->policy().has_value(); }));
    nextFrame();
    // Counted after the frame, so that a reset scheduled by the switch of scope is not mistaken
    // for a report from chooseMode.
    const auto count = reported.size();
    panel->chooseMode(FileProcessingMode::providerCloud);
    EXPECT_EQ(reported.size(), count);
    // Managing the provider's files depends only on listing.
    panel->setExpanded(true);
    EXPECT_TRUE(panel->manageButton()->isVisibleTo(panel));
    panel->manageButton()->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened.front().supports_vision());
}

TEST_F(AttachmentProcessingPanelTest, EditorsWriteTheirEditsBack)
{
    test::allowShownData({QStringLiteral("云端模型")});
    panel->setExpanded(true);
    loads.front().answer(policyFor(QStringLiteral("p-a")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->policy().has_value(); }));
    nextFrame();
    // Three attachments but two editors: the folder gets none.
    ASSERT_EQ(panel->editors().size(), 2);
    AttachmentSelectionEditor* pdf = panel->editors().at(0);
    EXPECT_EQ(pdf->pagesField()->lineEdit()->text(), QStringLiteral("1"));
    // The text becomes 1,x and is reported as pages 1 and 0: the part that is not a number is kept
    // as 0 instead of being dropped.
    QTest::keyClicks(pdf->pagesField()->lineEdit(), QStringLiteral(",x"));
    EXPECT_EQ(QList<std::uint32_t>(attachments.at(0).processing->pages().begin(), attachments.at(0).processing->pages().end()),
        (QList<std::uint32_t>{1, 0}));
    pdf->startField()->lineEdit()->clear();
    QTest::keyClicks(pdf->startField()->lineEdit(), QStringLiteral("0"));
    EXPECT_EQ(attachments.at(0).processing->text_start(), 0u);

    AttachmentSelectionEditor* image = panel->editors().at(1);
    EXPECT_FALSE(image->startField());
    image->regionSwitch()->click();
    ASSERT_TRUE(attachments.at(1).processing->has_image_region());
    // Field 2 is the region's width. 40 arrives as two key presses, and a report after the first
    // must not replace the editor, or the second would go to a field no longer in use.
    QTest::keyClicks(image->regionFields().at(2)->lineEdit(), QStringLiteral("40"));
    EXPECT_EQ(attachments.at(1).processing->image_region().width(), 40u);
    EXPECT_EQ(panel->editors().at(1), image) << "the editor being typed in stays";

    const QImage frame = placed.frame();
    test::saveTestScreenshot(frame, QStringLiteral("attachment_processing_panel.png"));

    // While a run generates, nothing is chosen.
    enabled = false;
    // The policy is still held and supports vision, so the enabled flag alone blocks the choice.
    panel->setInputs({providerId, attachments, enabled, true});
    const auto count = reported.size();
    panel->chooseMode(FileProcessingMode::providerCloud);
    EXPECT_EQ(reported.size(), count);
}

} // namespace
} // namespace tolvane
