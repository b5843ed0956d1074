// The repair flow against the fake node agent with its real dialogs: where it stops (nothing to
// do, a refused plan, manual steps, nothing to run, unreachable registries, a failed call), the
// registry check with mirrors saved or used once, and the install dialog against each shape of
// install stream, the page refreshed once per run.

#include "tests/features/environment/environment_agent.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/environment/software/presentation/software_install_flow_helpers.h"
#include "features/environment/software/presentation/software_install_progress_dialog.h"
#include "features/environment/software/presentation/software_repair_flow.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace env = brivanta::facade::environment;
using test::pumpUntil;

// The command is fixed to "npm install", so steps differ by title, kind and registry. Step id and
// component id stay unset, and the tests about them set them on the result. The registry type is
// passed as text, not as the enum.
env::SoftwareInstallStep step(const char* title, env::SoftwareInstallStepKind kind, const char* registry = "",
    const char* description = "")
{
    env::SoftwareInstallStep s;
    s.set_title(title);
    s.set_kind(kind);
    s.set_command("npm");
    s.add_args("install");
    s.set_registry_type(registry);
    s.set_description(description);
    return s;
}

// Marks the plan as accepted, so the flow goes on to look at its steps. The refused plan is built
// by hand from an empty response instead.
env::SoftwareInstallPlanResponse planOf(std::initializer_list<env::SoftwareInstallStep> steps)
{
    env::SoftwareInstallPlanResponse plan;
    plan.set_success(true);
    for (const auto& s : steps) {
        *plan.add_steps() = s;
    }
    return plan;
}

// One flag sets both the overall failure and, inverted, the reachability of each endpoint, so a
// response never mixes the two. No error message is set, which is why failures built here are
// reported with the general connection text.
env::CheckSoftwareRegistryResponse check(bool failure, std::initializer_list<std::pair<const char*, const char*>> endpoints)
{
    env::CheckSoftwareRegistryResponse response;
    response.set_has_failure(failure);
    for (const auto& [name, url] : endpoints) {
        env::SoftwareRegistryCheckResult* result = response.add_results();
        result->mutable_endpoint()->set_name(name);
        result->mutable_endpoint()->set_url(url);
        result->set_reachable(!failure);
    }
    return response;
}

TEST(RepairFlowTexts, PlanMessageRegistryTypesAndFailureMessage)
{
    // The registries pip, npm, pip and NPM reduce to two types in order of first appearance,
    // compared without regard to case. The registry field decides and not the kind: the first step
    // is an npm package that names pip.
    SoftwareInstallSteps steps{step("装 a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "pip"),
        step("装 b", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "npm"),
        step("装 c", env::SOFTWARE_INSTALL_STEP_KIND_PIP_PACKAGE, "pip"),
        step("装 d", env::SOFTWARE_INSTALL_STEP_KIND_VERIFY, "NPM")};
    EXPECT_EQ(registryTypesForSteps(steps),
        (QList<env::SoftwareRegistryType>{env::SOFTWARE_REGISTRY_TYPE_PIP, env::SOFTWARE_REGISTRY_TYPE_NPM}));
    env::SoftwareInstallStep bare = step("检查", env::SOFTWARE_INSTALL_STEP_KIND_VERIFY);
    // Without arguments the command is still followed by the joining space, hence "npm " in the
    // expected text.
    bare.clear_args();
    EXPECT_EQ(planMessage({steps[0], bare}),
        QStringLiteral("本地处理服务将执行以下安装步骤：\n\n- 装 a: npm install\n- 检查: npm \n\n安装会修改本机开发环境，请确认后继续。"));

    // Three results cover the three cases: one with its own message, one without, which gets the
    // general connection text, and a reachable one, which is left out.
    QList<env::SoftwareRegistryCheckResult> results;
    results.append(env::SoftwareRegistryCheckResult());
    results.last().mutable_endpoint()->set_name("npmjs");
    results.last().set_error_message("超时");
    results.append(env::SoftwareRegistryCheckResult());
    results.last().mutable_endpoint()->set_name("pypi");
    results.append(env::SoftwareRegistryCheckResult());
    results.last().set_reachable(true);
    EXPECT_EQ(registryFailureMessage(results), QStringLiteral("npmjs: 超时\npypi: 连接失败"));
    // With only a reachable result there is no line to show, so the message falls back to a
    // general sentence instead of being empty.
    EXPECT_EQ(registryFailureMessage({results.last()}), QStringLiteral("镜像源连通性检查失败"));
}

TEST(RepairFlowTexts, AdministratorStepsAreMarkedInThePlan)
{
    // Only the step that needs administrator rights gets the mark after its command; the ordinary
    // step beside it stays plain.
    env::SoftwareInstallStep admin = step("装 ffmpeg", env::SOFTWARE_INSTALL_STEP_KIND_SYSTEM_PACKAGE);
    admin.set_requires_admin(true);
    EXPECT_EQ(planMessage({step("装 a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE), admin}),
        QStringLiteral("本地处理服务将执行以下安装步骤：\n\n- 装 a: npm install\n- 装 ffmpeg: npm install（需要管理员权限）"
                       "\n\n安装会修改本机开发环境，请确认后继续。"));
}

TEST(RepairFlowTexts, OnlyHttpsMirrorsAreSecure)
{
    // Port, path and an upper-case scheme are accepted. A scheme without a host is refused, as are
    // an address without a scheme and an empty one.
    const struct {
        const char* url;
        bool secure;
    } cases[] = {
        {"https://registry.npmmirror.com", true},
        {"https://mirror.test:8443/pypi/simple", true},
        {"http://registry.npmmirror.com", false},
        {"HTTPS://upper.test", true},
        {"ftp://mirror.test", false},
        {"file:///srv/mirror", false},
        {"https://", false},
        {"registry.npmmirror.com", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSecureRegistryUrl(c.url), c.secure) << c.url;
    }
}

TEST(RepairFlowTexts, AStepBelongsToThePlanByCommandArgumentsAndId)
{
    env::SoftwareInstallStep confirmed = step("装 a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE);
    confirmed.set_step_id("s1");
    const SoftwareInstallSteps plan{confirmed};
    // An empty id does not count as a mismatch, and the title is not compared at all, so this step
    // still belongs to the plan.
    env::SoftwareInstallStep noId = confirmed;
    noId.clear_step_id();
    noId.set_title("标题不同也算");
    env::SoftwareInstallStep otherId = confirmed;
    otherId.set_step_id("s2");
    env::SoftwareInstallStep otherCommand = confirmed;
    otherCommand.set_command("curl");
    // One argument more and, below, none at all are both refused: the arguments have to match in
    // full, so a confirmed beginning is not enough.
    env::SoftwareInstallStep moreArgs = confirmed;
    moreArgs.add_args("--unsafe-perm");
    env::SoftwareInstallStep fewerArgs = confirmed;
    fewerArgs.clear_args();
    const struct {
        const char* name;
        env::SoftwareInstallStep step;
        bool inPlan;
    } cases[] = {
        {"same", confirmed, true},
        {"without an id", noId, true},
        {"another id", otherId, false},
        {"another command", otherCommand, false},
        {"an extra argument", moreArgs, false},
        {"no arguments", fewerArgs, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepInPlan(c.step, plan), c.inPlan) << c.name;
    }
    EXPECT_FALSE(stepInPlan(confirmed, {}));

    env::SoftwareInstallStep b = confirmed;
    b.set_component_id("b");
    env::SoftwareInstallStep a = confirmed;
    a.set_component_id("a");
    // Repeated components are named once, in order of first appearance: b, a, b gives b, a. The
    // given id x is used only when no step names a component, as on the next line.
    EXPECT_EQ(planComponentIds({b, a, b}, {QStringLiteral("x")}), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(planComponentIds({confirmed}, {QStringLiteral("x")}), QStringList{QStringLiteral("x")});
}

class RepairFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        scope.attachTo(&window);
        window.resize(1000, 760);
        window.show();
    }
    // The running coroutine uses the window and the fixture itself, so it has to be over before
    // the members are destroyed. A test that never starts a flow would fail here, because the flag
    // begins as false.
    void TearDown() override
    {
        // The flow ends with its last dialog; none is left waiting on the fake.
        EXPECT_TRUE(pumpUntil([&] { return finished; }));
    }
    void start(QStringList ids)
    {
        // The lambda captures nothing and takes what it needs as parameters, because parameters
        // are copied into the coroutine's frame. Captures would live in the lambda object, a
        // temporary that is gone after this statement while the coroutine may still be suspended.
        runner = [](RepairFlow* self, QStringList components) -> QCoro::Task<> {
            co_await runSoftwareRepair(&self->window, std::move(components), [self] { ++self->completions; },
                self->agent.services.software);
            // Set after the whole flow has returned, its last dialog included. Nothing here sets
            // it back, so a test that starts a second flow must clear it first, or its waits would
            // pass at once.
            self->finished = true;
        }(this, std::move(ids));
    }
    // Waits for a button that can really be clicked. The name alone is not enough, since a hidden
    // dialog that is not yet deleted may still hold a button of the same name. Returns null when
    // the wait runs out.
    QPushButton* shown(const char* key)
    {
        QPushButton* found = nullptr;
        pumpUntil([&] {
            for (QPushButton* button : window.findChildren<QPushButton*>(QString::fromLatin1(key))) {
                if (button->isVisible() && button->isEnabled()) {
                    found = button;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    void click(const char* key)
    {
        QPushButton* button = shown(key);
        // On failure only this helper returns and the test carries on, so the key is printed to
        // show which dialog did not appear.
        ASSERT_NE(button, nullptr) << key;
        button->click();
    }
    // The one message the flow ended with.
    void expectFeedback(AppFeedbackSeverity severity, const QString& text)
    {
        ASSERT_TRUE(pumpUntil([&] { return finished; }));
        // last() must not be called on an empty list, so this check comes before the two below.
        ASSERT_FALSE(feedback.events.isEmpty());
        EXPECT_EQ(feedback.events.last().severity, severity);
        // Only the beginning is compared, so the message may carry further detail after the
        // expected text.
        EXPECT_TRUE(feedback.events.last().message.startsWith(text)) << feedback.events.last().message.toStdString();
    }
    std::vector<env::CheckSoftwareRegistryRequest> checks() { return agent.sample.software.checkSoftwareRegistry.requests(); }

    // Members are destroyed in reverse order: the coroutine goes before the window it runs on, and
    // the window before the scope and the agent that serve it.
    test::EnvironmentAgent agent;
    ProviderContainer scope{agent.overrides()};
    test::FeedbackLog feedback{scope};
    QWidget window;
    std::unique_ptr<ThemeHost> host;
    QCoro::Task<> runner;
    bool finished = false;
    int completions = 0;
};

TEST_F(RepairFlow, NothingToDoStopsBeforeAnyCall)
{
    start({});
    expectFeedback(AppFeedbackSeverity::info, QStringLiteral("当前没有需要安装或修复的软件"));
    EXPECT_TRUE(agent.server.calls().empty());
}

TEST_F(RepairFlow, ARefusedPlanStopsWithItsReason)
{
    // An empty response has success false and gives no text of its own, so the general message is
    // expected.
    env::SoftwareInstallPlanResponse refused;
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(refused);
    start({QStringLiteral("nodejs")});
    expectFeedback(AppFeedbackSeverity::error, QStringLiteral("无法生成修复计划"));
    EXPECT_EQ(agent.sample.software.getSoftwareInstallPlan.requests().at(0).component_ids(0), "nodejs");
}

TEST_F(RepairFlow, AManualStepStopsWithItsDescriptionAndInstallsNothing)
{
    // The first step could be installed and names a registry, yet one manual step stops the whole
    // run. The empty lists below show that it does so before the registry check and without a
    // partial install.
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "npm"),
        step("b", env::SOFTWARE_INSTALL_STEP_KIND_USER_ACTION, "", "请从官网安装驱动")}));
    start({QStringLiteral("gpu-driver")});
    expectFeedback(AppFeedbackSeverity::warning, QStringLiteral("请从官网安装驱动"));
    EXPECT_TRUE(checks().empty());
    EXPECT_TRUE(agent.sample.software.installRequests().empty());
}

TEST_F(RepairFlow, OnlySkippedStepsMeanReadyWithoutARegistryCheck)
{
    // The skipped step names npm on purpose: a registry check would follow if skipped steps were
    // counted.
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_SKIP, "npm")}));
    start({QStringLiteral("npm")});
    expectFeedback(AppFeedbackSeverity::info, QStringLiteral("当前组件已经就绪"));
    EXPECT_TRUE(checks().empty());
}

TEST_F(RepairFlow, AFailedCallEndsWithTheConnectionMessage)
{
    // The user sees the flow's own sentence about the connection and not the status text "down".
    agent.sample.software.getSoftwareInstallPlan.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    start({QStringLiteral("nodejs")});
    expectFeedback(AppFeedbackSeverity::error, QStringLiteral("无法连接本地处理服务，请稍后重试"));
}

TEST_F(RepairFlow, AnUnreachableMirrorStopsWithTheFailingEndpoints)
{
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "npm")}));
    // Answers are taken in the order they are queued: this one is for the default registries, the
    // next for the mirrors tried after the user agrees. The message therefore names npmmirror and
    // not npmjs.
    agent.sample.software.checkSoftwareRegistry.pushSuccess(check(true, {{"npmjs", "https://registry.npmjs.org"}}));
    agent.sample.software.checkSoftwareRegistry.pushSuccess(check(true, {{"npmmirror", "https://npmmirror.test"}}));
    start({QStringLiteral("mermaid-cli")});
    click(kRepairMirrorConfirmKey);
    expectFeedback(AppFeedbackSeverity::error, QStringLiteral("npmmirror: 连接失败"));
    EXPECT_TRUE(agent.sample.software.installRequests().empty());
}

TEST_F(RepairFlow, MirrorsUsedOnceAreChecked_DroppedWithoutAnAddress_AndPassedToTheInstall)
{
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(
        planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "npm"),
            step("b", env::SOFTWARE_INSTALL_STEP_KIND_PIP_PACKAGE, "pip")}));
    agent.sample.software.checkSoftwareRegistry.pushSuccess(check(true, {{"npmjs", "https://registry.npmjs.org"}}));
    // The check succeeds, but one mirror comes without an address. It cannot serve as an override,
    // so two endpoints here become one in the install request.
    agent.sample.software.checkSoftwareRegistry.pushSuccess(
        check(false, {{"npmmirror", "https://npmmirror.test"}, {"pipmirror", ""}}));
    agent.sample.software.installSoftware.push(test::InstallScripts::completed(true));
    start({QStringLiteral("mermaid-cli"), QStringLiteral("pip")});
    click(kRepairMirrorConfirmKey);
    // Cancelling at this point does not stop the flow: the mirrors are used for this run and
    // nothing is saved.
    click(kRepairSaveCancelKey);   // 仅本次使用
    click(kRepairPlanConfirmKey);
    click("environment_install_close");
    ASSERT_TRUE(pumpUntil([&] { return finished; }));

    const auto requests = checks();
    ASSERT_EQ(requests.size(), 2u);
    // The first request asks about the default registries and the second about the mirrors, so the
    // order of the two matters.
    EXPECT_FALSE(requests[0].use_mirror());
    EXPECT_TRUE(requests[1].use_mirror());
    EXPECT_EQ(requests[0].types_size(), 2) << "both registries in one request";
    EXPECT_TRUE(agent.sample.software.saveSoftwareRegistryConfig.requests().empty());
    const auto installs = agent.sample.software.installRequests();
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].component_ids_size(), 2) << "steps that name no component install the ids the flow was given";
    ASSERT_EQ(installs[0].registry_overrides_size(), 1);
    EXPECT_EQ(installs[0].registry_overrides(0).url(), "https://npmmirror.test");
    EXPECT_EQ(completions, 1);
}

TEST_F(RepairFlow, AMirrorWithoutHttpsIsRefusedAndNothingIsSavedOrInstalled)
{
    for (const char* url : {"http://npmmirror.test", "ftp://npmmirror.test"}) {
        SCOPED_TRACE(url);
        // Both rounds share one fixture. Without these two resets the second round would see the
        // first one's finished flag and message and pass without having run.
        finished = false;
        feedback.events.clear();
        agent.sample.software.getSoftwareInstallPlan.pushSuccess(
            planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "npm")}));
        agent.sample.software.checkSoftwareRegistry.pushSuccess(check(true, {{"npmjs", "https://registry.npmjs.org"}}));
        // One good mirror does not outweigh a bad one: the flow stops, and the message names only
        // the mirror that is not https.
        agent.sample.software.checkSoftwareRegistry.pushSuccess(
            check(false, {{"safe", "https://ok.test"}, {"npmmirror", url}}));
        start({QStringLiteral("mermaid-cli")});
        click(kRepairMirrorConfirmKey);
        expectFeedback(AppFeedbackSeverity::error, QStringLiteral("镜像源地址必须使用 https：npmmirror"));
    }
    // The fake collects its requests over both rounds, so checking once after the loop covers both
    // addresses.
    EXPECT_TRUE(agent.sample.software.saveSoftwareRegistryConfig.requests().empty());
    EXPECT_TRUE(agent.sample.software.installRequests().empty());
}

TEST_F(RepairFlow, TheInstallAsksForTheComponentsOfTheConfirmedSteps)
{
    env::SoftwareInstallStep node = test::InstallScripts::installedStep();
    node.set_component_id("nodejs");
    env::SoftwareInstallStep skipped = step("已就绪", env::SOFTWARE_INSTALL_STEP_KIND_SKIP);
    skipped.set_component_id("python");
    // The flow is given both ids, but the plan skips python, so only nodejs may reach the install
    // request. Neither step leads to a registry check, hence no answer is queued for one.
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(planOf({skipped, node}));
    agent.sample.software.installSoftware.push(test::InstallScripts::completed(true));
    start({QStringLiteral("python"), QStringLiteral("nodejs")});
    click(kRepairPlanConfirmKey);
    click("environment_install_close");
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    const auto installs = agent.sample.software.installRequests();
    ASSERT_EQ(installs.size(), 1u);
    ASSERT_EQ(installs[0].component_ids_size(), 1);
    EXPECT_EQ(installs[0].component_ids(0), "nodejs");
}

TEST_F(RepairFlow, SavedMirrorsAreStoredAndARefusedSaveStillInstalls)
{
    // The two rounds differ only in the answer to the save. A refused save costs the user a
    // warning but not the install, which the count of two installs at the end confirms.
    for (bool saveAccepted : {true, false}) {
        SCOPED_TRACE(saveAccepted);
        finished = false;
        agent.sample.software.getSoftwareInstallPlan.pushSuccess(
            planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "npm")}));
        agent.sample.software.checkSoftwareRegistry.pushSuccess(check(true, {{"npmjs", "https://registry.npmjs.org"}}));
        agent.sample.software.checkSoftwareRegistry.pushSuccess(check(false, {{"npmmirror", "https://npmmirror.test"}}));
        env::SaveSoftwareRegistryConfigResponse saved;
        saved.set_success(saveAccepted);
        agent.sample.software.saveSoftwareRegistryConfig.pushSuccess(saved);
        agent.sample.software.installSoftware.push(test::InstallScripts::completed(true));
        start({QStringLiteral("mermaid-cli")});
        click(kRepairMirrorConfirmKey);
        click(kRepairSaveConfirmKey);
        click(kRepairPlanConfirmKey);
        // The message is checked while the install dialog is still open, so the last one is the
        // answer to the save and not something reported later.
        ASSERT_TRUE(pumpUntil([&] { return feedback.events.size() >= 1 && shown("environment_install_close"); }));
        EXPECT_EQ(feedback.events.last().severity, saveAccepted ? AppFeedbackSeverity::success : AppFeedbackSeverity::warning);
        EXPECT_EQ(feedback.events.last().message, saveAccepted ? QStringLiteral("镜像配置已保存") : QStringLiteral("镜像配置保存失败"));
        click("environment_install_close");
        ASSERT_TRUE(pumpUntil([&] { return finished; }));
        // Emptied here so that the wait for a first message in the next round is not met by this
        // round's message.
        feedback.events.clear();
    }
    const auto saves = agent.sample.software.saveSoftwareRegistryConfig.requests();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].endpoints(0).url(), "https://npmmirror.test");
    EXPECT_EQ(agent.sample.software.installRequests().size(), 2u);
}

TEST_F(RepairFlow, DecliningTheMirrorOrThePlanStopsSilently)
{
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_NPM_GLOBAL_PACKAGE, "npm")}));
    agent.sample.software.checkSoftwareRegistry.pushSuccess(check(true, {{"npmjs", "https://registry.npmjs.org"}}));
    start({QStringLiteral("mermaid-cli")});
    QPushButton* mirror = shown(kRepairMirrorConfirmKey);
    ASSERT_NE(mirror, nullptr);
    // The cancel button is the dialog's first action.
    mirror->parentWidget()->findChildren<QPushButton*>().first()->click();
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_TRUE(feedback.events.isEmpty());
    // A count of one shows that the mirrors were not even checked once the user had declined them.
    EXPECT_EQ(checks().size(), 1u);

    finished = false;
    // This step names no registry, so the flow goes straight to the plan dialog, the second place
    // where the user can decline.
    agent.sample.software.getSoftwareInstallPlan.pushSuccess(planOf({step("a", env::SOFTWARE_INSTALL_STEP_KIND_SYSTEM_PACKAGE)}));
    start({QStringLiteral("ffmpeg")});
    QPushButton* go = shown(kRepairPlanConfirmKey);
    ASSERT_NE(go, nullptr);
    go->parentWidget()->findChildren<QPushButton*>().first()->click();
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_TRUE(feedback.events.isEmpty());
    EXPECT_TRUE(agent.sample.software.installRequests().empty());
}

// Each shape of install stream, through the whole flow: the dialog ends the run once, lets itself
// be closed, and the completion action (the page's refresh) runs once.
// Every end of the stream ends the run and refreshes the page: once, except a stream failure after
// the completion event, which turns the run into a failure and refreshes the page again (events
// after the completion change nothing).
TEST_F(RepairFlow, EveryStreamEndEndsTheRunAndAFailureAfterTheCompletionEndsItAgainAsFailed)
{
    const struct {
        const char* name;
        test::InstallScript script;
        bool success;
        int completions;
    } cases[] = {
        {"completed", test::InstallScripts::completed(true), true, 1},
        {"completed with error", test::InstallScripts::completed(false), false, 1},
        {"failure midway", test::InstallScripts::failMidway(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")), false, 1},
        {"closed without completion", test::InstallScripts::endWithoutCompletion(), false, 1},
        {"events after completion, then a failure",
            test::InstallScripts::eventsAfterCompletion(grpc::Status(grpc::StatusCode::INTERNAL, "")), false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finished = false;
        // Counted per case, since the expected number is 1 or 2 for a single run.
        completions = 0;
        agent.sample.software.getSoftwareInstallPlan.pushSuccess(planOf({test::InstallScripts::installedStep()}));
        agent.sample.software.installSoftware.push(c.script);
        start({QStringLiteral("ffmpeg")});
        click(kRepairPlanConfirmKey);
        auto* dialog = [&]() -> SoftwareInstallProgressDialog* {
            SoftwareInstallProgressDialog* found = nullptr;
            // The flow opens the dialog some time after the click, so it is looked up again on
            // each pass. Waiting for the end of the stream and not just for the end of the run
            // lets the last case deliver its failure after the completion.
            pumpUntil([&] {
                found = window.findChild<SoftwareInstallProgressDialog*>();
                return found && found->streamEnded();
            });
            return found;
        }();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->progress().success(), c.success);
        if (c.completions == 2) {
            EXPECT_EQ(dialog->progress().statusMessage(), QStringLiteral("安装失败"));
            EXPECT_TRUE(dialog->progress().logLines().last().startsWith(QStringLiteral("ERROR: ")));
        }
        EXPECT_EQ(completions, c.completions);
        click("environment_install_close");
        ASSERT_TRUE(pumpUntil([&] { return finished; }));
        // Compared again after closing, because closing the dialog must not refresh the page once
        // more.
        EXPECT_EQ(completions, c.completions);
        // The old dialog must be gone before the next round. Otherwise findChild could return it,
        // and with its stream already ended the wait above would pass on the previous case's
        // result.
        ASSERT_TRUE(pumpUntil([&] { return window.findChild<SoftwareInstallProgressDialog*>() == nullptr; }));
    }
}

} // namespace
} // namespace tolvane
