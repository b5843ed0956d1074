// The self profile page over the real self-profile client and the fake node agent, with the
// search settings answered in process; leaving with a section edited asks, and the save it offers
// outlives the page. Saves an offscreen screenshot to /tmp/identity-self-profile.png.

#include "features/identity/presentation/pages/self_profile_page.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/router/leave_guard.h"
#include "core/router/route_sources.h"
#include "core/search_behavior/search_behavior_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/identity/data/self/user_self_profile_grpc_gateway.h"
#include "features/identity/state/user_self_profile_provider.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_identity_agent.h"
#include "testing/fake_identity/signed_in_scope.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/freed_memory/scribbled_frees.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace id = brivanta::facade::identity;
using test::pumpUntil;

using test::kScope;

// The profile as the agent would store it. It must satisfy the real gateway: authority "p-1" with
// generation 7 as in `kScope`, a 32-byte digest, an update time, a revision above 0 and a language
// tag to go with the explicit policy. Otherwise the load ends as a protocol violation and the form
// never shows.
id::UserSelfProfile storedProfile(quint64 revision, const char* name)
{
    id::UserSelfProfile profile;
    profile.mutable_authority()->set_profile_id("p-1");
    profile.mutable_authority()->set_generation(7);
    profile.set_common_name(name);
    profile.set_language_policy(id::USER_LANGUAGE_POLICY_EXPLICIT);
    profile.set_explicit_language("zh-CN");
    profile.set_time_zone("Asia/Shanghai");
    profile.set_occupation_role("数据分析师");
    profile.set_expertise_level(id::USER_EXPERTISE_LEVEL_ADVANCED);
    profile.set_communication_preference(id::USER_COMMUNICATION_PREFERENCE_CONCISE);
    profile.set_self_description("喜欢用表格总结。");
    profile.set_revision(revision);
    profile.set_digest_sha256(std::string(32, '\x05'));
    profile.mutable_updated_at()->set_seconds(1'800'000'000);
    profile.set_context_enabled(true);
    return profile;
}

// Wraps the profile in a successful reply. With a gate the reply is held back until the gate
// opens; without one it is not held.
test::UnaryReply<id::UserSelfProfileResponse> answer(const id::UserSelfProfile& profile,
    std::shared_ptr<test::ReplyGate> gate = {})
{
    id::UserSelfProfileResponse reply;
    reply.set_success(true);
    *reply.mutable_profile() = profile;
    return test::UnaryReply<id::UserSelfProfileResponse>::success(reply, std::move(gate));
}

// Search settings held in process; `failLoads` makes every load fail.
class InProcessSearchGateway final : public SearchBehaviorGateway {
public:
    QCoro::Task<SearchBehaviorSnapshot> get(ProfileIdentityScope scope) override
    {
        // Counted before the failure, so `loads` includes the attempts that throw.
        ++loads;
        if (failLoads) {
            // The function is a coroutine, so this exception is kept in the task and reaches the
            // page's side when the task is awaited, not at the call.
            throw std::runtime_error("search unavailable");
        }
        co_return SearchBehaviorSnapshot{scope, stored, revision};
    }
    QCoro::Task<SearchBehaviorSnapshot> update(ProfileIdentityScope scope, SearchBehaviorDraft draft, qint64,
        QString) override
    {
        stored = draft;
        // The expected revision is ignored and every save succeeds; the first one turns revision 1
        // into 2.
        co_return SearchBehaviorSnapshot{scope, stored, ++revision};
    }
    QCoro::Task<void> clear(ProfileIdentityScope, QString) override
    {
        ++clears;
        co_return;
    }

    SearchBehaviorDraft stored{true, true, 90};
    qint64 revision = 1;
    bool failLoads = false;
    int loads = 0;
    int clears = 0;
};

class SelfProfilePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is shared by the whole process, so the `tr` calls in the expectations give the
        // same texts as the page.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .activeProfileId = kScope.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(kScope.profileGeneration)});
    }
    void TearDown() override
    {
        // The page goes first, while the translation table and the container it was built on are
        // still there.
        page.reset();
        setEffectiveTranslationTable(nullptr);
    }
    void open()
    {
        page = std::make_unique<SelfProfilePage>(container);
        new ThemeHost(page.get(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        page->resize(760, 1500);
        page->show();
    }
    template <typename W>
    W* find(const char* key)
    {
        // Searches all descendants by object name and gives null when there is no match; most
        // callers use the result unchecked, so a renamed widget crashes the test.
        return page->findChild<W*>(QString::fromLatin1(key));
    }
    QLineEdit* name() { return find<QLineEdit>("self_profile_name"); }
    // `isVisibleTo` asks whether the form would show inside the page, whether or not the window
    // itself is on screen. Searching for "self_profile_page" finds a widget within the page, since
    // `findChild` never returns the object it starts from.
    bool formShown() { return find<QWidget>("self_profile_page")->isVisibleTo(page.get()); }
    std::optional<AppFeedbackEvent> feedback() { return container.read(appFeedbackProvider).state(); }
    // Presses the leave question's `key` once it shows; false when no question came.
    bool answerTheQuestion(const char* key)
    {
        QPushButton* button = nullptr;
        const bool asked = pumpUntil([&] {
            // Looked up again on each turn, because the question's buttons come into being only
            // some time after leaving was asked. They are found below the page, so a page that has
            // gone has none.
            button = page ? find<QPushButton>(key) : nullptr;
            return button && button->isVisible();
        });
        if (asked) {
            button->click();
        }
        return asked;
    }
    // Leaves the page, answering the question with `key`: whether the page may go.
    bool leaveAnswering(const char* key)
    {
        // The task starts running at once and then waits for an answer, so it must stay alive
        // while the button is looked for and pressed.
        QCoro::Task<bool> asking = askToLeave({QPointer<QWidget>(page.get())});
        EXPECT_TRUE(answerTheQuestion(key)) << "leaving asked nothing";
        EXPECT_TRUE(pumpUntil([&] { return asking.isReady(); }));
        // A task that did not finish in time counts as "may not go" and is not waited for a second
        // time.
        return asking.isReady() && testing::waitForTask(std::move(asking));
    }

    // Order matters here: the container's initialiser uses `agent` and `search`, so they come
    // before it, and `page`, built on the container, comes last and is destroyed first.
    test::FakeIdentityAgent agent;
    std::shared_ptr<InProcessSearchGateway> search = std::make_shared<InProcessSearchGateway>();
    ProviderContainer container{{
        userSelfProfileGatewayProvider.overrideWithValue(
            std::shared_ptr<UserSelfProfileGateway>(std::make_shared<UserSelfProfileGrpcGateway>(agent.channels))),
        searchBehaviorGatewayProvider.overrideWithValue(std::shared_ptr<SearchBehaviorGateway>(search)),
    }};
    std::unique_ptr<SelfProfilePage> page;
};

TEST_F(SelfProfilePageTest, LoadsBothSectionsSavesOneWithoutTouchingTheOther)
{
    agent.identity.GetUserSelfProfileReplies.push(answer(storedProfile(2, "Ada")));
    open();
    ASSERT_TRUE(pumpUntil([&] { return formShown() && name()->text() == QStringLiteral("Ada"); }));
    EXPECT_TRUE(find<QCheckBox>("self_profile_context")->isChecked());
    EXPECT_EQ(find<QLineEdit>("self_profile_explicit_language")->text(), QStringLiteral("zh-CN"));
    EXPECT_TRUE(find<QLineEdit>("self_profile_explicit_language")->isVisibleTo(page.get()));
    EXPECT_EQ(find<QComboBox>("self_profile_expertise")->currentText(), tr(QStringLiteral("settings.self.option.advanced")));
    EXPECT_EQ(find<QComboBox>("search_retention")->currentText(), QStringLiteral("90"));
    EXPECT_TRUE(find<QCheckBox>("search_personalization")->isChecked());
    page->grab().toImage().save(QStringLiteral("/tmp/identity-self-profile.png"));

    // Typed with blanks; the stored (normalised) values come back into the form.
    name()->setText(QStringLiteral("  Bea  "));
    // Turning collection off must clear and disable personalization straight away, without waiting
    // for a save; the search section now holds an unsaved edit.
    find<QCheckBox>("search_collection")->setChecked(false);
    EXPECT_FALSE(find<QCheckBox>("search_personalization")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("search_personalization")->isEnabled());
    agent.identity.UpdateUserSelfProfileReplies.push(answer(storedProfile(3, "Bea")));
    QTest::mouseClick(find<QPushButton>("self_profile_save"), Qt::LeftButton);
    // No feedback exists before this save, so the first one to appear belongs to it.
    ASSERT_TRUE(pumpUntil([&] { return feedback().has_value(); }));
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.self.saved")));
    EXPECT_EQ(agent.identity.UpdateUserSelfProfileRequests.last()->profile().common_name(), "Bea");
    // 2 is the revision that was loaded; the reply then moves the profile on to 3.
    EXPECT_EQ(agent.identity.UpdateUserSelfProfileRequests.last()->expected_revision(), 2u);
    // The field still held "  Bea  ", so reading "Bea" proves that the stored values were written
    // back into the form.
    ASSERT_TRUE(pumpUntil([&] { return name()->text() == QStringLiteral("Bea"); }));
    // The search section kept its unsaved edit.
    EXPECT_FALSE(find<QCheckBox>("search_collection")->isChecked());

    QTest::mouseClick(find<QPushButton>("search_behavior_save"), Qt::LeftButton);
    // The message of the first save is still there, so waiting for any feedback would end at once;
    // the text has to change.
    ASSERT_TRUE(pumpUntil([&] { return feedback()->message == tr(QStringLiteral("settings.self.search_saved")); }));
    // Collection and the personalization that went with it are off, while the retention of 90 days
    // was not touched.
    EXPECT_EQ(search->stored, (SearchBehaviorDraft{false, false, 90}));
}

TEST_F(SelfProfilePageTest, PolicyAndInvalidInputRules)
{
    agent.identity.GetUserSelfProfileReplies.push(answer(storedProfile(2, "Ada")));
    open();
    ASSERT_TRUE(pumpUntil([&] { return formShown() && name()->text() == QStringLiteral("Ada"); }));
    QComboBox* policy = find<QComboBox>("self_profile_language");
    QLineEdit* language = find<QLineEdit>("self_profile_explicit_language");

    // Automatic empties the tag and hides it; back to explicit it shows empty.
    policy->setCurrentIndex(0);
    // `setCurrentIndex` does not emit `activated`, which QComboBox keeps for choices made by the
    // user, so the test emits it to stand in for one.
    emit policy->activated(0);
    EXPECT_TRUE(language->text().isEmpty());
    EXPECT_FALSE(language->isVisibleTo(page.get()));
    policy->setCurrentIndex(1);
    emit policy->activated(1);
    EXPECT_TRUE(language->isVisibleTo(page.get()));
    EXPECT_TRUE(language->text().isEmpty());

    // Explicit without a tag: the message, nothing sent.
    QTest::mouseClick(find<QPushButton>("self_profile_save"), Qt::LeftButton);
    // Checked without pumping: validation answers within the click.
    ASSERT_TRUE(feedback().has_value());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.self.invalid")));
    EXPECT_EQ(agent.identity.UpdateUserSelfProfileRequests.size(), 0u);
}

TEST_F(SelfProfilePageTest, AFailedSearchLoadShowsTheFailureAndRetryReloadsBoth)
{
    // A fallback, not a single queued reply, because both the first load and the retry ask for the
    // profile.
    agent.identity.GetUserSelfProfileReplies.setFallback(answer(storedProfile(2, "Ada")));
    search->failLoads = true;
    open();
    // The profile itself loads well; one failed section is enough to hide the whole form.
    ASSERT_TRUE(pumpUntil([&] { return find<QWidget>("self_profile_load_failure")->isVisibleTo(page.get()); }));
    EXPECT_FALSE(formShown());
    // The failure can show before the profile request has reached the agent. Waiting for it here
    // makes the count of 2 after the retry mean exactly one more request.
    ASSERT_TRUE(pumpUntil([&] { return agent.identity.GetUserSelfProfileRequests.size() == 1; }));

    search->failLoads = false;
    QTest::mouseClick(find<QPushButton>("self_profile_retry"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return formShown(); }));
    // One load that failed and one from the retry.
    EXPECT_EQ(search->loads, 2);
    EXPECT_EQ(agent.identity.GetUserSelfProfileRequests.size(), 2u);

    // Signing out leaves only the sign-in hint.
    container.read(authStatusProvider).set(AuthStatus{});
    // Lets the page react to the sign-out before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(formShown());
    EXPECT_TRUE(find<QLabel>("self_profile_auth_required")->isVisibleTo(page.get()));
}

// Leaving with either section edited asks first; 保存 stores each edited section and lets the page
// go only once both are stored. A refused save keeps the page with its edits.
TEST_F(SelfProfilePageTest, LeavingWithEditsAsksAndSavesEachEditedSection)
{
    agent.identity.GetUserSelfProfileReplies.setFallback(answer(storedProfile(2, "Ada")));
    open();
    ASSERT_TRUE(pumpUntil([&] { return formShown() && name()->text() == QStringLiteral("Ada"); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(leaveHeld({page.get()}));
    QComboBox* retentionChoice = find<QComboBox>("search_retention");
    // The index that stands for the stored 90 days, kept so that the choice can be put back.
    const int storedIndex = retentionChoice->currentIndex();
    retentionChoice->setCurrentIndex(0);
    // Changing the search section alone is enough to hold the page, with the profile section as
    // loaded.
    EXPECT_TRUE(leaveHeld({page.get()}));
    retentionChoice->setCurrentIndex(storedIndex);
    name()->setText(QStringLiteral("Ada"));
    EXPECT_FALSE(leaveHeld({page.get()})) << "put back as stored, the form holds no edit";

    name()->setText(QStringLiteral("Bea"));
    retentionChoice->setCurrentIndex(0);
    const int retention = retentionChoice->currentData().toInt();
    // If the first choice were 90 as well, the search section would hold no edit and the checks
    // below would prove nothing.
    ASSERT_NE(retention, 90);
    // Cancel keeps the page and sends nothing; both edits stay for the next attempts.
    EXPECT_FALSE(leaveAnswering("unsaved_work_cancel"));
    EXPECT_EQ(agent.identity.UpdateUserSelfProfileRequests.size(), 0u);

    // `success` stays at its default of false, so the failure code alone makes this a refusal.
    id::UserSelfProfileResponse refused;
    refused.set_failure_code(id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT);
    agent.identity.UpdateUserSelfProfileReplies.push(test::UnaryReply<id::UserSelfProfileResponse>::success(refused));
    // The profile section is saved first; its refusal ends the attempt, so the search settings
    // stay at 90 and the page stays held with "Bea" in the field.
    EXPECT_FALSE(leaveAnswering("unsaved_work_save"));
    EXPECT_EQ(name()->text(), QStringLiteral("Bea"));
    EXPECT_EQ(search->stored.retentionDays, 90) << "the second section was saved after the first was refused";
    EXPECT_TRUE(leaveHeld({page.get()}));

    // The same edits are saved again without typing anything: this time the profile is stored,
    // then the retention, and only then may the page go.
    agent.identity.UpdateUserSelfProfileReplies.push(answer(storedProfile(3, "Bea")));
    EXPECT_TRUE(leaveAnswering("unsaved_work_save"));
    EXPECT_EQ(agent.identity.UpdateUserSelfProfileRequests.last()->profile().common_name(), "Bea");
    EXPECT_EQ(search->stored.retentionDays, retention);
    EXPECT_FALSE(leaveHeld({page.get()}));
}

// The page can go while the question is open or while the save it offers waits for the node
// agent (the window closes, the account signs out): the question answers without touching it.
TEST_F(SelfProfilePageTest, ThePageGoingWhileLeavingIsAskedOrSavedIsNotTouched)
{
    // Created before either page and destroyed after both, so it spans both rounds.
    test::ScribbledFrees scribbled;
    agent.identity.GetUserSelfProfileReplies.setFallback(answer(storedProfile(2, "Ada")));
    // The round that only asks comes first. It stores nothing, so the second round can again wait
    // for "Ada" in a newly opened page.
    for (const bool duringTheSave : {false, true}) {
        SCOPED_TRACE(duringTheSave ? "during the save" : "during the question");
        open();
        ASSERT_TRUE(pumpUntil([&] { return formShown() && name()->text() == QStringLiteral("Ada"); }));
        QCoreApplication::processEvents();
        name()->setText(QStringLiteral("Bea"));
        // The box was checked, so this click turns collection off. Both sections are now edited,
        // and a search save would show as `collectionEnabled` being false.
        find<QCheckBox>("search_collection")->click();
        auto held = std::make_shared<test::ReplyGate>();
        // The QPointer becomes null when the page is deleted, which is how the waiting task can
        // tell that it has gone.
        QCoro::Task<bool> asking = askToLeave({QPointer<QWidget>(page.get())});
        if (duringTheSave) {
            agent.identity.UpdateUserSelfProfileReplies.push(answer(storedProfile(3, "Bea"), held));
            ASSERT_TRUE(answerTheQuestion("unsaved_work_save"));
            // One waiting reply means that the update has reached the agent and is held there, so
            // the page is destroyed in the middle of the save.
            ASSERT_TRUE(pumpUntil([&] { return held->waiting() == 1; }));
        } else {
            // Waits until the question is open but does not answer it, so the page goes with the
            // question still showing.
            ASSERT_TRUE(pumpUntil([&] {
                auto* button = find<QPushButton>("unsaved_work_save");
                return button && button->isVisible();
            }));
        }
        page.reset();
        // The reply is released only after the page has gone, so the rest of the save runs without
        // it. In the question round no reply uses this gate.
        held->open();
        // The task has to finish in both rounds; a question that waited for ever for its lost page
        // would fail here. Which answer it gives is not checked.
        ASSERT_TRUE(pumpUntil([&] { return asking.isReady(); }));
        // The search section would have been stored after the profile, so its old value shows that
        // the save went no further once the page was gone.
        EXPECT_TRUE(search->stored.collectionEnabled) << "a section was saved for a page that had gone";
    }
}

} // namespace
} // namespace tolvane
