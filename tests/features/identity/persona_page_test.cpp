// The persona page over the real client and the fake node agent: the form follows changes from
// another device while it holds no edits, keeps the user's edits otherwise, and saves on top of
// the newest revision; a page left open keeps saving when an older persona page goes or its state
// holder is disposed under it; leaving with edits asks, and the save it offers outlives the page.
// Saves an offscreen screenshot to /tmp/identity-persona.png.

#include "features/identity/presentation/pages/persona_page.h"
#include "core/widgets/feedback/button_busy_icon.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/identity/persona_provider.h"
#include "core/identity/profile_identity_grpc_gateway.h"
#include "core/identity/profile_space_provider.h"
#include "core/router/leave_guard.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/workspace/system_info_streams.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/signed_in_scope.h"
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/fake_identity/fake_identity_agent.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/freed_memory/scribbled_frees.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace id = brivanta::facade::identity;
using test::pumpUntil;

using test::kScope;

// Runs the persona page over the gRPC gateway against a fake identity agent whose replies and
// watch events each test queues before they are needed. The page works on a PersonaController held
// in the provider container, so the tests read the widgets for what the user sees and the
// controller for its phase and held revision. A reply or event can wait behind a gate, which lets
// a test act while a call is under way and then release it. Results arrive through the event loop
// and are therefore awaited with pumpUntil.
id::ProfileScopedPersona personaAt(quint64 revision, const char* name, const char* instructions = "")
{
    id::ProfileScopedPersona persona;
    // Profile and generation are the same as in the active space that SetUp answers with.
    persona.mutable_authority()->set_profile_id("p-1");
    persona.mutable_authority()->set_generation(7);
    persona.set_preferred_user_address("Ada");
    persona.set_assistant_name(name);
    persona.set_personality_preset(id::PERSONALITY_PRESET_WARM);
    persona.set_custom_instructions(instructions);
    persona.set_revision(revision);
    // Thirty-two bytes is the length of a SHA-256 digest. Filling it with the revision number
    // gives the small revisions used here a different digest each, without hashing anything.
    persona.set_digest_sha256(std::string(32, char(revision)));
    // The time grows with the revision, so a newer persona also carries a later date: revision 3
    // gives 1'800'000'003.
    persona.mutable_updated_at()->set_seconds(1'800'000'000 + qint64(revision));
    return persona;
}

// Wraps a persona in a successful reply. A gate, if given, holds the reply back until the test
// opens it; without one nothing delays it.
test::UnaryReply<id::PersonaResponse> answer(const id::ProfileScopedPersona& persona,
    std::shared_ptr<test::ReplyGate> gate = {})
{
    id::PersonaResponse reply;
    reply.set_success(true);
    *reply.mutable_persona() = persona;
    return test::UnaryReply<id::PersonaResponse>::success(reply, std::move(gate));
}

id::PersonaWatchEvent event(const id::ProfileScopedPersona& persona)
{
    id::PersonaWatchEvent watched;
    *watched.mutable_persona() = persona;
    return watched;
}

// The container's gateway uses the agent's channels and the page uses the container, so they are
// declared in that order and destroyed in the reverse one.
class PersonaPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Expected messages are looked up with tr under this same table, so they follow the
        // translations and need no copy of the wording here.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        // The space's name is the test's data.
        test::allowShownData({QStringLiteral("研发团队")});
        id::ActiveSpaceResponse space;
        space.set_success(true);
        space.mutable_snapshot()->mutable_authority()->set_profile_id("p-1");
        space.mutable_snapshot()->mutable_authority()->set_generation(7);
        space.mutable_snapshot()->set_space_id("team");
        space.mutable_snapshot()->set_revision(1);
        space.mutable_snapshot()->mutable_updated_at()->set_seconds(1'800'000'000);
        // A fallback reply, so a test need not queue one or know how often the page asks for the
        // space.
        agent.identity.GetActiveSpaceReplies.setFallback(test::UnaryReply<id::ActiveSpaceResponse>::success(space));
        // Signed in before any page exists, so a page finds its profile as soon as it opens.
        signIn();
    }
    void TearDown() override
    {
        // The page goes while its translations are still installed.
        page.reset();
        setEffectiveTranslationTable(nullptr);
    }

    void signIn()
    {
        // The email carries blanks at both ends and the display name is nothing but blanks, so the
        // identity lines are built from untidy input. Profile and generation come from kScope, the
        // scope persona() reads the controller with.
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .email = QStringLiteral(" ada@example.com "), .displayName = QStringLiteral("  "), .activeProfileId = kScope.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(kScope.profileGeneration)});
    }
    // The new page is constructed before the assignment destroys the one held until then. A test
    // that wants both alive has to move the old one out first.
    void open()
    {
        page = std::make_unique<PersonaPage>(container);
        // Owned by the page.
        new ThemeHost(page.get(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        page->resize(900, 960);
        page->show();
        // Keyboard focus needs an active window, and several tests check or rely on hasFocus.
        QApplication::setActiveWindow(page.get());
    }
    // Looks the child up by object name in the current page, so there must be one. The result is
    // null when no child of that type has the name.
    template <typename W>
    W* find(const char* key)
    {
        return page->findChild<W*>(QString::fromLatin1(key));
    }
    QLineEdit* name() { return find<QLineEdit>("persona_assistant_name"); }
    QPushButton* saveButton() { return find<QPushButton>("persona_save"); }
    // Reading the holder this way does not keep it alive: it still goes once the last page has
    // gone, as one of the tests below shows.
    PersonaController& persona() { return container.read(personaProvider(kScope)); }
    std::optional<AppFeedbackEvent> feedback() { return container.read(appFeedbackProvider).state(); }
    // Asks whether the editor would be visible if the page were, so it is false while the loading
    // view is in front, whatever the state of the window.
    bool showsEditor() { return find<QWidget>("persona_page")->isVisibleTo(page.get()); }
    // Types into the open page's name and saves: the request carries the typed name.
    void expectTheOpenPageSaves()
    {
        // Needs a page that loads the name Tolvane. A failed ASSERT in here returns from this
        // helper only, not from the calling test.
        ASSERT_TRUE(pumpUntil([&] { return showsEditor() && name()->text() == QStringLiteral("Tolvane"); }));
        name()->setFocus();
        // Typed after the loaded name, which makes it "Tolvane Two".
        QTest::keyClicks(name(), QStringLiteral(" Two"));
        ASSERT_TRUE(saveButton()->isEnabled());
        // Counting from the present number lets the helper be used after earlier saves in the same
        // test.
        const size_t before = agent.identity.UpdatePersonaRequests.size();
        agent.identity.UpdatePersonaReplies.push(answer(personaAt(4, "Tolvane Two")));
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] { return agent.identity.UpdatePersonaRequests.size() == before + 1; }));
        EXPECT_EQ(agent.identity.UpdatePersonaRequests.last()->assistant_name(), "Tolvane Two");
    }

    test::FakeIdentityAgent agent;
    // Only the gateway and the workspace list are replaced; the other providers run as they are.
    // The list holds the id team twice, and the first test waits for the name of the second entry
    // to appear.
    ProviderContainer container{{
        profileIdentityGatewayProvider.overrideWithValue(
            std::shared_ptr<ProfileIdentityGateway>(std::make_shared<ProfileIdentityGrpcGateway>(agent.channels))),
        workspaceListProvider.overrideWithValue(QList<WorkspaceItem>{{QStringLiteral("team"), QStringLiteral("Old name")},
            {QStringLiteral("team"), QStringLiteral("研发团队")}}),
    }};
    std::unique_ptr<PersonaPage> page;
};

TEST_F(PersonaPageTest, EditsSurviveAChangeFromAnotherDeviceAndTheSaveBuildsOnIt)
{
    // Each gate releases one watch event: the first brings revision 5, the second revision 6. The
    // test thereby decides whether the form has edits when a change arrives.
    auto otherDevice = std::make_shared<test::ReplyGate>();
    auto secondChange = std::make_shared<test::ReplyGate>();
    agent.identity.GetPersonaReplies.push(answer(personaAt(3, "Tolvane", "Answer in English.")));
    agent.identity.WatchPersonaScripts.push(test::StreamScript<id::PersonaWatchEvent>()
            .waitFor(otherDevice)
            .message(event(personaAt(5, "Nova")))
            .waitFor(secondChange)
            .message(event(personaAt(6, "Echo")))
            .stayOpen());
    open();
    ASSERT_TRUE(pumpUntil([&] { return name()->text() == QStringLiteral("Tolvane"); }));
    EXPECT_EQ(find<QLineEdit>("persona_user_address")->text(), QStringLiteral("Ada"));
    EXPECT_TRUE(find<QRadioButton>("persona_preset_warm")->isChecked());
    // Loading fills the fields but must not count as an edit.
    EXPECT_FALSE(saveButton()->isEnabled());
    const QString scopeLines = find<QLabel>("persona_scope_lines")->text();
    EXPECT_TRUE(scopeLines.contains(QStringLiteral("ada@example.com"))) << scopeLines.toStdString();
    // The space's name comes from a call of its own and may arrive after the persona, so the label
    // is read again on each turn.
    ASSERT_TRUE(pumpUntil([&] { return find<QLabel>("persona_scope_lines")->text().contains(QStringLiteral("研发团队")); }));

    // No unsaved edits: the other device's change comes into the form.
    otherDevice->open();
    ASSERT_TRUE(pumpUntil([&] { return name()->text() == QStringLiteral("Nova"); }));

    // With edits, the next change only moves the held revision.
    name()->setFocus();
    QTest::keyClicks(name(), QStringLiteral(" Prime"));
    EXPECT_TRUE(page->isDirty());
    EXPECT_TRUE(saveButton()->isEnabled());
    secondChange->open();
    // The wait looks at the controller because the form is expected not to move, and an unchanged
    // form gives nothing to wait for.
    ASSERT_TRUE(pumpUntil([&] { return persona().state().snapshot->revision == 6; }));
    // Gives the page the chance to react to revision 6 before the typed name is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(name()->text(), QStringLiteral("Nova Prime"));

    agent.identity.UpdatePersonaReplies.push(answer(personaAt(7, "Nova Prime")));
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    // The container is new for each test and nothing has reported yet, so the first feedback is
    // the one for this save.
    ASSERT_TRUE(pumpUntil([&] { return feedback().has_value(); }));
    const id::UpdatePersonaRequest sent = *agent.identity.UpdatePersonaRequests.last();
    // The edit began on revision 5, yet the save names 6, the newest one held. Sending 5 would ask
    // the agent to build on a revision that has been replaced.
    EXPECT_EQ(sent.expected_revision(), 6u);
    EXPECT_EQ(sent.assistant_name(), "Nova Prime");
    EXPECT_EQ(sent.expected_profile_generation(), 7u);
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.persona.saved")));
    EXPECT_FALSE(page->isDirty());
    EXPECT_FALSE(saveButton()->isEnabled());
}

TEST_F(PersonaPageTest, SaveKeysInvalidInputRestoreAndSignOut)
{
    agent.identity.GetPersonaReplies.push(answer(personaAt(3, "Tolvane", "Line one\n\tLine two")));
    // The stream stays open without sending anything, so the watch neither ends nor changes the
    // form during the test.
    agent.identity.WatchPersonaScripts.setFallback(test::StreamScript<id::PersonaWatchEvent>().stayOpen());
    open();
    ASSERT_TRUE(pumpUntil([&] { return name()->text() == QStringLiteral("Tolvane"); }));
    // The focus check further down holds only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));

    // The byte counters count UTF-8, the instructions once normalised.
    name()->setFocus();
    // Typed through the input method, as Chinese text is.
    QInputMethodEvent typed;
    // The two characters take three bytes each in UTF-8, so the name comes to 7 + 6 = 13 bytes.
    // The instructions count 8 + 1 + 1 + 8 = 18, with the line break and the tab as one byte each.
    typed.setCommitString(QStringLiteral("助手"));
    QCoreApplication::sendEvent(name(), &typed);
    // Compares the whole text of each label on the page, so a caption is found without an object
    // name and a wrong count cannot match in part.
    const auto captionWith = [&](const QString& text) {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text() == text) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(captionWith(tr(QStringLiteral("settings.persona.assistant_name.bytes"), std::nullopt,
        {{QStringLiteral("count"), 13}})));
    EXPECT_TRUE(captionWith(tr(QStringLiteral("settings.persona.custom.bytes"), std::nullopt,
        {{QStringLiteral("count"), 18}})));

    // A name of blanks: the message, the focus on the name, no request.
    name()->setText(QStringLiteral("  "));
    // The focus is put elsewhere first; otherwise finding it on the name afterwards would prove
    // nothing.
    find<QWidget>("persona_custom_instructions")->setFocus();
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    // Read straight after the click: the refusal is local and waits for no reply.
    ASSERT_TRUE(feedback().has_value());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback()->message, tr(QStringLiteral("settings.persona.invalid")));
    EXPECT_TRUE(name()->hasFocus());
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.size(), 0u);

    // Restoring the defaults changes only the form, and enables saving.
    QTest::mouseClick(find<QPushButton>("persona_reset"), Qt::LeftButton);
    // The default name equals the loaded one, so it tells little by itself. The emptied
    // instructions and the preset going from warm to professional are what show the reset.
    EXPECT_EQ(name()->text(), QStringLiteral("Tolvane"));
    EXPECT_TRUE(find<QPlainTextEdit>("persona_custom_instructions")->toPlainText().isEmpty());
    EXPECT_TRUE(find<QRadioButton>("persona_preset_professional")->isChecked());
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.size(), 0u);

    const QImage shot = page->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral("/tmp/identity-persona.png")));

    // Ctrl+S saves from anywhere in the editor; the button shows progress meanwhile.
    auto held = std::make_shared<test::ReplyGate>();
    agent.identity.UpdatePersonaReplies.push(answer(personaAt(4, "Tolvane"), held));
    QTest::keyClick(name(), Qt::Key_S, Qt::ControlModifier);
    // A waiting call means the request has reached the agent and its reply is being held, so the
    // page is in the middle of saving for the checks below.
    ASSERT_TRUE(pumpUntil([&] { return held->waiting() == 1; }));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_FALSE(name()->isEnabled());
    EXPECT_TRUE(page->findChild<ButtonBusyIcon*>()->isBusy());
    const QImage saving = page->grab().toImage();
    saving.save(QStringLiteral("/tmp/identity-persona-saving.png"));
    held->open();
    ASSERT_TRUE(pumpUntil([&] { return persona().state().phase == PersonaPhase::ready; }));
    // The request carries the restored defaults, although the reset itself sent none.
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.last()->assistant_name(), "Tolvane");
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.last()->personality_preset(), id::PERSONALITY_PRESET_PROFESSIONAL);

    // Signing out empties the form and shows the loading view.
    container.read(authStatusProvider).set(AuthStatus{});
    QCoreApplication::processEvents();
    EXPECT_FALSE(showsEditor());
    EXPECT_TRUE(name()->text().isEmpty());
}

TEST_F(PersonaPageTest, ARevisionConflictShowsTheSummaryAndKeepsTheEdits)
{
    // A fallback, because the persona is fetched twice here: when the page opens and again on
    // reload.
    agent.identity.GetPersonaReplies.setFallback(answer(personaAt(3, "Tolvane")));
    agent.identity.WatchPersonaScripts.setFallback(test::StreamScript<id::PersonaWatchEvent>().stayOpen());
    open();
    ASSERT_TRUE(pumpUntil([&] { return name()->text() == QStringLiteral("Tolvane"); }));
    name()->setText(QStringLiteral("Mine"));
    // QLineEdit sends textEdited for typed keys but not for setText, so the added character makes
    // this a user's edit and not just a changed text.
    QTest::keyClicks(name(), QStringLiteral("!"));
    id::PersonaResponse refused;
    // The call itself succeeds; the refusal lies in the reply, whose success field keeps its
    // default of false and which names the conflict.
    refused.set_failure_code(id::IDENTITY_FAILURE_CODE_REVISION_CONFLICT);
    agent.identity.UpdatePersonaReplies.push(test::UnaryReply<id::PersonaResponse>::success(refused));
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return persona().state().phase == PersonaPhase::conflict; }));
    QCoreApplication::processEvents();
    // The same pointer is read again after the reload, so the summary has to be shown and hidden,
    // not built anew.
    QWidget* summary = find<QWidget>("persona_error_summary");
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->accessibleName(), tr(QStringLiteral("settings.persona.conflict")));
    EXPECT_EQ(name()->text(), QStringLiteral("Mine!"));
    page->grab().toImage().save(QStringLiteral("/tmp/identity-persona-conflict.png"));

    // Reloading keeps the edits (the form is dirty) and hides the summary.
    QTest::mouseClick(find<QPushButton>("persona_reload"), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return persona().state().phase == PersonaPhase::ready; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(summary->isVisible());
    EXPECT_EQ(name()->text(), QStringLiteral("Mine!"));
}

// The router builds the page it goes to before the one it leaves goes, so a persona page can
// open while another still lives: the one that goes leaves the holder to the one still open.
TEST_F(PersonaPageTest, AnOlderPageThatGoesLeavesTheNewerOneItsHolder)
{
    test::ScribbledFrees scribbled;
    agent.identity.GetPersonaReplies.setFallback(answer(personaAt(3, "Tolvane")));
    agent.identity.WatchPersonaScripts.setFallback(test::StreamScript<id::PersonaWatchEvent>().stayOpen());
    open();
    ASSERT_TRUE(pumpUntil([&] { return name()->text() == QStringLiteral("Tolvane"); }));
    // Moved out so that open() does not destroy it when it assigns the new page.
    std::unique_ptr<PersonaPage> older = std::move(page);
    open();
    older.reset();
    // Lets any clean-up posted by the older page run before the newer one is put to use.
    QCoreApplication::processEvents();
    expectTheOpenPageSaves();
    // A single request for both pages means that they share one holder.
    EXPECT_EQ(agent.identity.GetPersonaRequests.size(), 1u) << "the holder went and loaded again";

    // Once the last page has gone, so has the holder: the next visit loads afresh.
    QPointer<PersonaController> held(&persona());
    page.reset();
    // The holder does not have to go within the reset, so its end is waited for.
    ASSERT_TRUE(pumpUntil([&] { return held.isNull(); }));
}

TEST_F(PersonaPageTest, AHolderDisposedUnderTheOpenPageIsReadAgain)
{
    test::ScribbledFrees scribbled;
    agent.identity.GetPersonaReplies.setFallback(answer(personaAt(3, "Tolvane")));
    agent.identity.WatchPersonaScripts.setFallback(test::StreamScript<id::PersonaWatchEvent>().stayOpen());
    open();
    ASSERT_TRUE(pumpUntil([&] { return name()->text() == QStringLiteral("Tolvane"); }));
    // Remembers the first holder, so that the wait below sees that very object go and not merely a
    // change of state.
    QPointer<PersonaController> first(&persona());
    container.invalidate(personaProvider(kScope));
    ASSERT_TRUE(pumpUntil([&] { return first.isNull(); }));
    expectTheOpenPageSaves();
    // One load for each holder, the disposed one and the one the page read in its place.
    EXPECT_EQ(agent.identity.GetPersonaRequests.size(), 2u);
}

// Leaving with edits asks first; 保存 stores the edits before the page may go. The page can go
// while the question is open or the save it offers still waits for the node agent (the window
// closes, the account signs out): the question then answers without touching it.
TEST_F(PersonaPageTest, LeavingWithEditsAsksAndItsSaveOutlivesThePage)
{
    test::ScribbledFrees scribbled;
    agent.identity.GetPersonaReplies.setFallback(answer(personaAt(3, "Tolvane")));
    agent.identity.WatchPersonaScripts.setFallback(test::StreamScript<id::PersonaWatchEvent>().stayOpen());
    open();
    ASSERT_TRUE(pumpUntil([&] { return showsEditor() && name()->text() == QStringLiteral("Tolvane"); }));
    // A page without edits does not hold the user back, so no question would be due yet.
    EXPECT_FALSE(leaveHeld({page.get()}));
    name()->setFocus();
    QTest::keyClicks(name(), QStringLiteral(" Two"));
    ASSERT_TRUE(leaveHeld({page.get()}));
    // Waits for the question's button to be visible inside the page and clicks it. When it does
    // not appear in time nothing is clicked and the result is false, which the callers assert on.
    const auto press = [&](const char* key) {
        QPushButton* button = nullptr;
        const bool asked = pumpUntil([&] {
            button = find<QPushButton>(key);
            return button && button->isVisible();
        });
        if (asked) {
            button->click();
        }
        return asked;
    };

    agent.identity.UpdatePersonaReplies.push(answer(personaAt(4, "Tolvane Two")));
    // The question gets a QPointer, which turns null if the page is destroyed before the answer is
    // given.
    QCoro::Task<bool> asking = askToLeave({QPointer<QWidget>(page.get())});
    ASSERT_TRUE(press("unsaved_work_save")) << "leaving asked nothing";
    // Pumped to its end before the result is taken out, because the save behind the button needs
    // the event loop.
    ASSERT_TRUE(pumpUntil([&] { return asking.isReady(); }));
    EXPECT_TRUE(testing::waitForTask(std::move(asking)));
    ASSERT_EQ(agent.identity.UpdatePersonaRequests.size(), 1u);
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.last()->assistant_name(), "Tolvane Two");
    // The stored edits no longer count as unsaved, so leaving is free again.
    EXPECT_FALSE(leaveHeld({page.get()}));

    // The page goes while the save waits.
    QTest::keyClicks(name(), QStringLiteral("!"));
    auto held = std::make_shared<test::ReplyGate>();
    agent.identity.UpdatePersonaReplies.push(answer(personaAt(5, "Tolvane Two!"), held));
    QCoro::Task<bool> saving = askToLeave({QPointer<QWidget>(page.get())});
    ASSERT_TRUE(press("unsaved_work_save"));
    // Makes sure the request is out before the page is destroyed; any earlier and the test would
    // not cover a save under way.
    ASSERT_TRUE(pumpUntil([&] { return held->waiting() == 1; }));
    page.reset();
    held->open();
    // Only the end of the task matters here: it has to finish with the page gone and its reply
    // arriving afterwards.
    ASSERT_TRUE(pumpUntil([&] { return saving.isReady(); }));

    // And while the question is open.
    open();
    // Any loaded name will do, since the next key only has to make the form dirty so that leaving
    // asks.
    ASSERT_TRUE(pumpUntil([&] { return showsEditor() && !name()->text().isEmpty(); }));
    QTest::keyClicks(name(), QStringLiteral("?"));
    QCoro::Task<bool> asked = askToLeave({QPointer<QWidget>(page.get())});
    ASSERT_TRUE(pumpUntil([&] {
        // The cancel button serves as a sign that the question is open and is not pressed. The
        // page is then destroyed with no answer given.
        auto* button = find<QPushButton>("unsaved_work_cancel");
        return button && button->isVisible();
    }));
    page.reset();
    ASSERT_TRUE(pumpUntil([&] { return asked.isReady(); }));
    // Still the two saves from before: a question that loses its page ends without storing
    // anything.
    EXPECT_EQ(agent.identity.UpdatePersonaRequests.size(), 2u);
}

} // namespace
} // namespace tolvane
