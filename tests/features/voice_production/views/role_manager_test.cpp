// The roles of a project: the stats, chips and letters the role screens derive, the role manager
// against the scripted facade, the profile sheet's speaking parameters and what its save sends.

#include "features/voice_production/presentation/pages/roles/role_card.h"
#include "features/voice_production/presentation/pages/roles/role_manager_panel.h"
#include "features/voice_production/presentation/pages/roles/role_profile_sheet.h"
#include "features/voice_production/presentation/pages/roles/role_summary.h"
#include "features/voice_production/presentation/pages/roles/voice_picker_dialog.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice_production/fake_voice_production_agent.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace tolvane::voice_production {
namespace {

using test::UnaryReply;
namespace fvp = brivanta::facade::voice_production;

// Names are read as UTF-8 because the tests use Chinese ones; voice ids are plain Latin-1. Without
// a voice argument the role counts as unbound, and all other fields keep their defaults.
RoleInfo role(const char* name, int lines, const char* voice = "")
{
    return RoleInfo{.role = QString::fromUtf8(name), .lineCount = lines, .voiceId = QString::fromLatin1(voice)};
}

// The id doubles as the displayed name, as the tests look voices up by id.
TTSVoiceInfo voice(const char* id, const char* gender)
{
    return TTSVoiceInfo{.voiceId = QString::fromLatin1(id), .name = QString::fromLatin1(id), .gender = QString::fromLatin1(gender)};
}

TEST(RoleSummary, CountsShortTextsLettersAndSections)
{
    // 3 + 4 lines make 7, and only 乙 has a voice, so one role is voiced.
    const RoleStats stats = roleStats({role("甲", 3), role("乙", 4, "v1")});
    EXPECT_EQ(stats.roles, 2);
    EXPECT_EQ(stats.lines, 7);
    EXPECT_EQ(stats.voiced, 1);

    // The limit is inclusive: 20 characters with a limit of 20 stay as they are, while 31 with a
    // limit of 30 become the first 30 plus "…", again 31 characters.
    const struct {
        QString text;
        int max;
        QString shown;
    } chips[] = {
        {QString(31, QLatin1Char('a')), 30, QString(30, QLatin1Char('a')) + QStringLiteral("…")},
        {QString(20, QLatin1Char('b')), 20, QString(20, QLatin1Char('b'))},
        {QStringLiteral("温柔"), 30, QStringLiteral("温柔")},
    };
    for (const auto& c : chips) {
        EXPECT_EQ(clippedChipText(c.text, c.max), c.shown) << c.text.toStdString();
    }
    EXPECT_EQ(avatarLetter(QString()), QStringLiteral("?"));
    EXPECT_EQ(avatarLetter(QStringLiteral("林黛玉")), QStringLiteral("林"));
    // The second argument asks for upper case.
    EXPECT_EQ(avatarLetter(QStringLiteral("xiao"), true), QStringLiteral("X"));
    // This emoji takes two UTF-16 units in a QString, so taking just the first QChar would leave
    // half a character.
    EXPECT_EQ(avatarLetter(QStringLiteral("\U0001F600a")), QStringLiteral("\U0001F600"));   // kept whole

    // Genders other than female and male, including an empty one, end up together in the last
    // section: u1 and e1 here.
    const VoiceSections sections = voiceSections({voice("f1", "female"), voice("u1", "unknown"), voice("f2", "female"), voice("e1", "")});
    ASSERT_EQ(sections.female.size(), 2u);
    EXPECT_EQ(sections.female[1].voiceId, QStringLiteral("f2"));   // the order given
    EXPECT_TRUE(sections.male.empty());
    ASSERT_EQ(sections.other.size(), 2u);

    // 0 stands for "not set" and reads as the default; other values always show two decimals, so
    // 3.0 becomes "3.00".
    EXPECT_EQ(speakingValueText(0), QStringLiteral("默认"));
    EXPECT_EQ(speakingValueText(-0.35), QStringLiteral("-0.35"));
    EXPECT_EQ(speakingValueText(3.0), QStringLiteral("3.00"));
}

// The members build on each other: the three services use the agent's channels, the combined
// service uses those three, and the scope holds a pointer to it. Destruction runs backwards, so
// the host and its child widgets go before the scope they read from. Keep this order when adding
// members.
class RoleManager : public ::testing::Test {
protected:
    test::FakeVoiceProductionAgent agent;
    VoiceProductionProjectService projects{agent.channels};
    VoiceProductionEditorService editor{agent.channels};
    VoiceProductionSynthesisService synthesis{agent.channels};
    VoiceProductionGrpcService service{projects, editor, synthesis};
    ProviderContainer scope{{voiceProductionServiceProvider.overrideWithValue(&service),
        ttsCapabilitiesProvider.overrideWith([](Ref&) {
            auto notifier = std::make_unique<TtsCapabilitiesNotifier>();
            // No captures: the lambda is gone before its coroutine's value is taken.
            notifier->load([]() -> QCoro::Task<TTSCapabilities> {
                TTSCapabilities known;
                known.available = true;
                // The voice picker offers these two voices, so the tests can pick only f1 or m1.
                known.voices = {voice("f1", "female"), voice("m1", "male")};
                co_return known;
            }());
            return notifier;
        })}};
    QWidget host;

    // The host is not shown here; each test that needs visible widgets shows it after building
    // them.
    void SetUp() override
    {
        scope.attachTo(&host);   // where the messages find the feedback
        host.resize(1000, 800);
    }

    // Copies only the name, line count, voice and description. A test that needs speaking
    // parameters or an emotion has to build its RoleInfo directly, as the profile sheet test does.
    void serveRoles(std::initializer_list<RoleInfo> roles)
    {
        fvp::ListRolesResponse list;
        for (const auto& r : roles) {
            auto* out = list.add_roles();
            out->set_role(r.role.toStdString());
            out->set_line_count(r.lineCount);
            out->set_voice_id(r.voiceId.toStdString());
            out->set_description(r.description.toStdString());
        }
        agent.editor.ListRolesReplies.setFallback(UnaryReply<fvp::ListRolesResponse>::success(list));
    }

    // The label has to exist already, since the lookup is dereferenced at once; wait for it first.
    QString text(const char* key) { return host.findChild<QLabel*>(QString::fromLatin1(key))->text(); }
    // Gives an empty string while there is no message, so a test can wait for the first one with
    // isEmpty().
    QString feedback() { return scope.read(appFeedbackProvider).state() ? scope.read(appFeedbackProvider).state()->message : QString(); }
};

TEST_F(RoleManager, AnEmptyListShowsNoStatsAndAFailedOneRetries)
{
    // The pushed failure is taken by the first load; the retry then falls through to the empty
    // list.
    agent.editor.ListRolesReplies.push(UnaryReply<fvp::ListRolesResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    serveRoles({});
    auto* panel = new RoleManagerPanel(scope, QStringLiteral("p1"), &host);
    host.show();
    ASSERT_TRUE(test::pumpUntil([&] { return host.findChild<QPushButton*>(QStringLiteral("voice_role_retry")); }));
    // While the error shows, the add button exists but is hidden, hence the visibility check
    // instead of a null check.
    EXPECT_FALSE(panel->findChild<QPushButton*>(QStringLiteral("voice_role_add"))->isVisibleTo(panel));
    host.findChild<QPushButton*>(QStringLiteral("voice_role_retry"))->click();
    // The empty list has loaded once its buttons show.
    ASSERT_TRUE(test::pumpUntil([&] { return panel->findChild<QPushButton*>(QStringLiteral("voice_role_add"))->isVisibleTo(panel); }));
    // findChild() also finds hidden widgets, so this proves the retry button was removed and not
    // merely hidden.
    EXPECT_FALSE(host.findChild<QPushButton*>(QStringLiteral("voice_role_retry")));
    EXPECT_EQ(agent.editor.ListRolesRequests.all().size(), 2u);
    EXPECT_FALSE(host.findChild<QLabel*>(QStringLiteral("voice_role_stat_roles")));
    EXPECT_TRUE(panel->findChild<QPushButton*>(QStringLiteral("voice_role_import"))->isVisibleTo(panel));
}

TEST_F(RoleManager, CardsShowStatsProfileChipsAndTheAvatarLetter)
{
    // The role's name and its first letter on the avatar are the test's data.
    test::allowShownData({QStringLiteral("林黛玉"), QStringLiteral("林")});
    RoleInfo profiled = role("林黛玉", 3);
    profiled.description = QString(31, QLatin1Char('d'));
    // One role has a profile but no voice, the other a voice but neither name nor description, so
    // each card shows what the other lacks. Together they give 2 roles, 7 lines and 1 voiced.
    serveRoles({profiled, role("", 4, "v1")});
    new RoleManagerPanel(scope, QStringLiteral("p1"), &host);
    host.show();
    ASSERT_TRUE(test::pumpUntil([&] { return host.findChild<QLabel*>(QStringLiteral("voice_role_stat_roles")); }));
    EXPECT_EQ(text("voice_role_stat_roles"), QStringLiteral("2"));
    EXPECT_EQ(text("voice_role_stat_lines"), QStringLiteral("7"));
    EXPECT_EQ(text("voice_role_stat_voiced"), QStringLiteral("1"));
    // A card's object name ends in its role's name, so the unnamed role's card is found under the
    // bare prefix further down.
    auto* first = host.findChild<RoleCard*>(QStringLiteral("voice_role_card_林黛玉"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("voice_role_chip_description_text"))->text().size(), 31);   // 30 and "…"
    EXPECT_FALSE(first->findChild<QWidget*>(QStringLiteral("voice_role_chip_accent")));
    // The button's label depends on the binding: "绑定" without a voice, "更换" with one.
    EXPECT_EQ(first->findChild<QPushButton*>(QStringLiteral("voice_role_pick_voice"))->text(), QStringLiteral("绑定"));
    auto* unnamed = host.findChild<RoleCard*>(QStringLiteral("voice_role_card_"));
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->findChild<QLabel*>(QStringLiteral("voice_role_avatar"))->text(), QStringLiteral("?"));
    EXPECT_FALSE(unnamed->findChild<QWidget*>(QStringLiteral("voice_role_chip_description")));
    EXPECT_EQ(unnamed->findChild<QPushButton*>(QStringLiteral("voice_role_pick_voice"))->text(), QStringLiteral("更换"));
}

TEST_F(RoleManager, AVoiceBindingSendsOnlyTheVoiceAndAFailureSaysSo)
{
    test::allowShownData({QStringLiteral("甲")});
    serveRoles({role("甲", 1)});
    agent.editor.UpsertRoleReplies.push(UnaryReply<fvp::UpsertRoleResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    agent.editor.UpsertRoleReplies.push(UnaryReply<fvp::UpsertRoleResponse>::success({}));
    // The card stands alone, without the panel. Nothing has asked for the role list yet, so the
    // count of list requests below starts from zero.
    auto* card = new RoleCard(scope, QStringLiteral("p1"), role("甲", 1), &host);
    host.show();
    // The picker opens asynchronously, so its button is awaited before the click. ASSERT_TRUE
    // needs a function returning void and leaves only this lambda, not the test.
    const auto pickIn = [&](const char* id) {
        card->pickVoice();
        ASSERT_TRUE(test::pumpUntil([&] { return host.findChild<QPushButton*>(QStringLiteral("voice_picker_voice_") + QString::fromLatin1(id)); }));
        host.findChild<QPushButton*>(QStringLiteral("voice_picker_voice_") + QString::fromLatin1(id))->click();
    };
    pickIn("m1");
    ASSERT_TRUE(test::pumpUntil([&] { return !feedback().isEmpty(); }));
    EXPECT_TRUE(feedback().startsWith(QStringLiteral("更新失败: ")));
    // Loads the list once after the failed binding. This is the baseline against which the reload
    // after the successful one is measured.
    scope.read(roleListProvider(QStringLiteral("p1")));
    ASSERT_TRUE(test::pumpUntil([&] { return agent.editor.ListRolesRequests.all().size() == 1; }));

    pickIn("f1");
    ASSERT_TRUE(test::pumpUntil([&] { return agent.editor.UpsertRoleRequests.all().size() == 2; }));
    const auto sent = agent.editor.UpsertRoleRequests.all().back();
    EXPECT_EQ(sent.role_name(), "甲");
    EXPECT_EQ(sent.voice_id(), "f1");
    // Fields the binding does not touch stay absent, unlike in the profile sheet's save, which
    // sends them all.
    EXPECT_FALSE(sent.has_description());
    EXPECT_FALSE(sent.has_tts_speed());
    EXPECT_FALSE(sent.has_default_emotion());
    // The list was dropped: the next read asks again.
    EXPECT_TRUE(test::pumpUntil([&] {
        // The read sits inside the condition because the list may not be dropped yet on the first
        // try. Reading a list still held sends nothing, so the count reaches 2 only after the
        // drop.
        scope.read(roleListProvider(QStringLiteral("p1")));
        return agent.editor.ListRolesRequests.all().size() == 2;
    }));
}

TEST_F(RoleManager, ADeletionAsksFirstAndACancelSendsNothing)
{
    test::allowShownData({QStringLiteral("甲")});
    serveRoles({role("甲", 1)});
    // A fallback would answer a deletion sent by mistake after the cancel too, and the request
    // count at the end would reveal it.
    agent.editor.DeleteRoleReplies.setFallback(UnaryReply<fvp::DeleteRoleResponse>::success({}));
    auto* card = new RoleCard(scope, QStringLiteral("p1"), role("甲", 1), &host);
    host.show();
    scope.read(roleListProvider(QStringLiteral("p1")));
    ASSERT_TRUE(test::pumpUntil([&] { return agent.editor.ListRolesRequests.all().size() == 1; }));
    // The cancel comes first, so the single recorded request must stem from the second, confirmed
    // turn.
    for (const bool confirmed : {false, true}) {
        card->confirmDelete();
        ASSERT_TRUE(test::pumpUntil([&] { return host.findChild<ResponsiveDialog*>() != nullptr; }));
        host.findChild<ResponsiveDialog*>()->finishWith(confirmed);
        // Lets the closed dialog disappear, so that the next turn does not find it in place of its
        // own.
        test::pumpUntil([&] { return !host.findChild<ResponsiveDialog*>(); });
    }
    // Done once the list was dropped: the next read asks again.
    ASSERT_TRUE(test::pumpUntil([&] {
        scope.read(roleListProvider(QStringLiteral("p1")));
        return agent.editor.ListRolesRequests.all().size() == 2;
    }));
    ASSERT_EQ(agent.editor.DeleteRoleRequests.all().size(), 1u);
    EXPECT_EQ(agent.editor.DeleteRoleRequests.all().front().role_name(), "甲");
}

TEST_F(RoleManager, TheProfileSheetShowsDefaultsAndSendsEveryField)
{
    test::allowShownData({QStringLiteral("甲")});
    // Speed is stored at the top of its range, while volume and pitch are left unset. This covers
    // both ways a parameter can be shown.
    RoleInfo stored = role("甲", 1, "v0");
    stored.ttsSpeed = 3.0;
    stored.defaultEmotion = SpeechEmotion::calm;
    // The sheet lives on the stack although the host is its parent. It is destroyed at the end of
    // the test and leaves the host's children then, so the host does not delete it again.
    RoleProfileSheet sheet(&host, scope, QStringLiteral("p1"), stored);
    EXPECT_EQ(sheet.parameterText(RoleProfileSheet::speed), QStringLiteral("3.00"));
    EXPECT_EQ(sheet.slider(RoleProfileSheet::speed)->value(), sheet.slider(RoleProfileSheet::speed)->maximum());
    for (const auto which : {RoleProfileSheet::volume, RoleProfileSheet::pitch}) {
        EXPECT_EQ(sheet.parameterText(which), QStringLiteral("默认"));
        EXPECT_FALSE(sheet.canReset(which));
    }
    EXPECT_EQ(sheet.slider(RoleProfileSheet::speed)->maximum(), 30);
    EXPECT_EQ(sheet.slider(RoleProfileSheet::volume)->maximum(), 20);
    EXPECT_EQ(sheet.slider(RoleProfileSheet::pitch)->maximum(), 40);

    sheet.slider(RoleProfileSheet::pitch)->setValue(13);   // -1 + 13 × 0.05
    // 0.05 has no exact binary form, so the comparison allows for rounding.
    EXPECT_DOUBLE_EQ(sheet.parameter(RoleProfileSheet::pitch), -0.35);
    EXPECT_EQ(sheet.parameterText(RoleProfileSheet::pitch), QStringLiteral("-0.35"));
    EXPECT_TRUE(sheet.canReset(RoleProfileSheet::pitch));
    // Setting 0 is the way back to the default, here after the slider had moved the pitch away
    // from it.
    sheet.setParameter(RoleProfileSheet::pitch, 0);
    EXPECT_EQ(sheet.parameterText(RoleProfileSheet::pitch), QStringLiteral("默认"));
    // Replaces the stored 3.0, so the save has to send a 0 that differs from what was stored.
    sheet.setParameter(RoleProfileSheet::speed, 0);
    sheet.setVoiceId(QStringLiteral("f1"));
    EXPECT_TRUE(agent.editor.UpsertRoleRequests.all().empty());   // a chosen voice waits for the save

    // Only the failure is queued for now; the success follows once the sheet has shown that it
    // stays open.
    agent.editor.UpsertRoleReplies.push(UnaryReply<fvp::UpsertRoleResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    host.show();
    sheet.show();
    sheet.save();
    ASSERT_TRUE(test::pumpUntil([&] { return !feedback().isEmpty(); }));
    EXPECT_TRUE(feedback().startsWith(QStringLiteral("保存失败: ")));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.voiceId(), QStringLiteral("f1"));   // the input kept

    agent.editor.UpsertRoleReplies.push(UnaryReply<fvp::UpsertRoleResponse>::success({}));
    sheet.save();
    ASSERT_TRUE(test::pumpUntil([&] { return !sheet.isVisible(); }));
    const auto sent = agent.editor.UpsertRoleRequests.all().back();
    EXPECT_EQ(sent.voice_id(), "f1");
    // Presence is checked before the values, because an absent field would also read as 0. The
    // cleared speed must be sent as an explicit 0.
    ASSERT_TRUE(sent.has_tts_speed() && sent.has_tts_volume() && sent.has_tts_pitch());
    EXPECT_EQ(sent.tts_speed(), 0.f);
    EXPECT_EQ(sent.tts_pitch(), 0.f);
    ASSERT_TRUE(sent.has_description() && sent.has_accent() && sent.has_tts_instruct());
    EXPECT_TRUE(sent.description().empty());
    // The emotion was never touched in the sheet, yet the stored one is sent along.
    EXPECT_EQ(sent.default_emotion(), value(SpeechEmotion::calm));
}

} // namespace
} // namespace tolvane::voice_production
