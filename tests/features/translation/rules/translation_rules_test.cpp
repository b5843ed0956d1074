// The rules of the gated translation operation that need no node agent: failure texts, the
// routing scope, frozen copies, the directory, the listing, plan, event and language checks.

#include "features/translation/data/operation/translation_listing_check.h"
#include "features/translation/domain/models/translation_directory.h"
#include "features/translation/domain/models/translation_failure.h"
#include "features/translation/domain/models/translation_scope.h"
#include "features/translation/domain/operation/translation_collector.h"
#include "features/translation/domain/operation/translation_plan_check.h"
#include "features/translation/state/selection/translation_languages_check.h"
#include "features/translation/state/translation_providers/translation_text.h"

#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"

#include "testing/fake_translation/sample_translation.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace tl = brivanta::facade::translation;
using test::digest32;

// The order is profile id, profile generation, space id, space revision, as the reply built in the
// TranslationScope test shows. All four are filled in, because translationScope() refuses a scope
// in which one of them is blank or zero. The request and plan fixtures below build on this value,
// so changing a field here also changes what "other scope" has to differ from.
const CapabilityRoutingScope kScope{QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 7};

// The kind of the translation failure `action` throws, or none.
std::optional<TranslationFailureKind> failureOf(const std::function<void()>& action)
{
    // Only TranslationFailure is turned into a value. Any other exception type passes through and
    // fails the test, so an unexpected error cannot be mistaken for a refusal.
    try {
        action();
    } catch (const TranslationFailure& failure) {
        return failure.kind();
    }
    // None means that the action returned normally, so comparing with std::nullopt asserts
    // success.
    return std::nullopt;
}

TEST(TranslationFailureText, EveryKindHasItsText)
{
    // The texts are compared whole, so a change of wording in the code has to be repeated here.
    const std::vector<std::pair<TranslationFailureKind, QString>> cases = {
        {TranslationFailureKind::scope, QStringLiteral("当前账号或空间已变化，请重新准备翻译")},
        {TranslationFailureKind::selection, QStringLiteral("请先选择当前可用的翻译目标")},
        {TranslationFailureKind::language, QStringLiteral("请按所选目标的语言目录重新选择源语言和目标语言")},
        {TranslationFailureKind::protocol, QStringLiteral("翻译响应不完整或身份不一致，结果未发布")},
        {TranslationFailureKind::cancelled, QStringLiteral("本次翻译已取消；设备外费用可能仍未确认")},
        {TranslationFailureKind::expired, QStringLiteral("翻译计划已过期，请重新准备并批准")},
        {TranslationFailureKind::unknown, QStringLiteral("未收到完整结果，请查询原任务状态，勿重复提交")},
    };
    for (const auto& [kind, text] : cases) {
        // The message function takes an exception_ptr, so each kind is wrapped as if it had been
        // caught. The streamed kind name tells which row failed.
        EXPECT_EQ(translationFailureMessage(std::make_exception_ptr(TranslationFailure(kind))), text)
            << translationFailureKindName(kind).toStdString();
    }
}

TEST(TranslationFailureText, OtherFailuresGiveTheirPublicMessage)
{
    // A failure built from an error record must read the same through the translation function as
    // through publicErrorMessage(), so this feature adds no wording of its own for it.
    brivanta::client::common::Error record;
    record.set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    const auto failure = std::make_exception_ptr(commonPublicFailureFromError(&record));
    EXPECT_EQ(translationFailureMessage(failure), publicErrorMessage(failure));
    // An ordinary exception may carry connection details in its what() text. The user-facing
    // message must not pass them on.
    const auto raw = std::make_exception_ptr(std::runtime_error("socket closed by peer 10.0.0.1"));
    EXPECT_FALSE(translationFailureMessage(raw).contains(QStringLiteral("10.0.0.1")));
}

TEST(TranslationScope, RefusesAnIncompleteScopeAndMatchesAReply)
{
    // Each row blanks exactly one of the four fields, so a refusal can be traced to that field.
    // The two numbers count as absent when they are 0, the value an unset protobuf number has.
    const std::vector<CapabilityRoutingScope> incomplete = {
        {QString(), 3, QStringLiteral("space-1"), 7},
        {QStringLiteral("profile-1"), 0, QStringLiteral("space-1"), 7},
        {QStringLiteral("profile-1"), 3, QString(), 7},
        {QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 0},
    };
    for (const auto& scope : incomplete) {
        EXPECT_EQ(failureOf([&] { translationScope(scope); }), TranslationFailureKind::scope);
    }
    // The reply is filled by hand rather than through translationScope(), so the comparison also
    // checks that each field is mapped to its counterpart.
    brivanta::facade::capability::RoutingScope reply;
    reply.set_profile_id("profile-1");
    reply.set_profile_generation(3);
    reply.set_space_id("space-1");
    reply.set_space_revision(7);
    EXPECT_TRUE(sameRoutingScope(translationScope(kScope), reply));
    // One differing field is enough: revision 8 against 7 breaks the match although profile id,
    // generation and space id are still equal.
    reply.set_space_revision(8);
    EXPECT_FALSE(sameRoutingScope(translationScope(kScope), reply));
}

TEST(FrozenTranslation, TheCopyKeepsWhatItWasGiven)
{
    tl::TranslationTarget source = test::sampleLocalTarget();
    const Frozen<tl::TranslationTarget> frozen = frozenTranslation(source);
    // The source is changed after freezing. If the frozen value still shared the message with it,
    // the next line would read "changed".
    source.set_display_name("changed");
    EXPECT_EQ(frozen->display_name(), "本机翻译模型");
}

TEST(TranslationDirectory, MatchingFindsTheFirstEqualSelection)
{
    google::protobuf::RepeatedPtrField<tl::TranslationTarget> targets;
    *targets.Add() = test::sampleLocalTarget("a");
    // Both targets have the selection "a" and differ only in their display name, so the name in
    // the result shows which of the two was found.
    auto second = test::sampleLocalTarget("a");
    second.set_display_name("second");
    *targets.Add() = second;
    const TranslationDirectory directory(kScope, targets);
    tl::TranslationSelection wanted;
    wanted.mutable_local_model()->set_model_id("a");
    // ASSERT, not EXPECT, because the next line dereferences the result. With no match, as for "b"
    // below, the result is empty.
    ASSERT_TRUE(directory.matching(wanted));
    EXPECT_EQ(directory.matching(wanted)->display_name(), "本机翻译模型");
    wanted.mutable_local_model()->set_model_id("b");
    EXPECT_FALSE(directory.matching(wanted));
}

TEST(TranslationListingCheck, RefusesTheWholeListingAtAMalformedTarget)
{
    struct Case {
        // The name is streamed on a mismatch, since the rows share one expectation line.
        const char* name;
        std::function<void(google::protobuf::RepeatedPtrField<tl::TranslationTarget>&)> change;
        bool refused;
    };
    // In each change, t[0] is the local target and t[1] the provider target. An empty listing is
    // valid, and so is a local model without an id, whereas a provider needs both its id and its
    // model. The row without a local id leaves t[1] untouched and passes, so the sample provider's
    // own digest is accepted while 31 and 33 bytes are refused.
    const std::vector<Case> cases = {
        {"empty listing", [](auto& t) { t.Clear(); }, false},
        {"local model without id", [](auto& t) { t[0].mutable_selection()->mutable_local_model()->clear_model_id(); }, false},
        {"no selection", [](auto& t) { t[0].clear_selection(); }, true},
        {"backend unspecified", [](auto& t) { t[1].set_backend(tl::TRANSLATION_BACKEND_KIND_UNSPECIFIED); }, true},
        {"repeated selection", [](auto& t) { *t[1].mutable_selection() = t[0].selection(); }, true},
        {"provider without id", [](auto& t) { t[1].mutable_selection()->mutable_provider()->clear_provider_id(); }, true},
        {"provider without model", [](auto& t) { t[1].mutable_selection()->mutable_provider()->clear_model_id(); }, true},
        {"digest of 31 bytes", [](auto& t) { t[1].mutable_selection()->mutable_provider()->set_config_sha256(std::string(31, 'c')); }, true},
        {"digest of 33 bytes", [](auto& t) { t[1].mutable_selection()->mutable_provider()->set_config_sha256(std::string(33, 'c')); }, true},
    };
    for (const Case& c : cases) {
        // The listing is rebuilt for each row, so a change cannot leak into the next one.
        google::protobuf::RepeatedPtrField<tl::TranslationTarget> targets;
        *targets.Add() = test::sampleLocalTarget();
        *targets.Add() = test::sampleProviderTarget();
        c.change(targets);
        // One bad target must make the call throw for the whole listing, even though the other
        // target is well formed. The failure kind is not compared, just whether there was one.
        EXPECT_EQ(failureOf([&] { checkTranslationTargets(targets); }).has_value(), c.refused) << c.name;
    }
}

// Builds a request for `items` texts whose ordinals run from 0 without gaps: textRequest(3) holds
// "text 0", "text 1" and "text 2" under ordinals 0, 1 and 2. The collector test relies on this
// when it treats ordinals 5 and 9 as unknown.
tl::PrepareTranslationRequest textRequest(int items = 2)
{
    tl::PrepareTranslationRequest request;
    *request.mutable_scope() = translationScope(kScope);
    request.mutable_selection()->mutable_local_model()->set_model_id("local-mt");
    request.set_source_language("en");
    request.set_target_language("zh");
    for (int i = 0; i < items; ++i) {
        auto* item = request.mutable_texts()->add_items();
        item->set_ordinal(static_cast<std::uint64_t>(i));
        item->set_text("text " + std::to_string(i));
    }
    return request;
}

tl::PrepareTranslationRequest fileRequest(bool withOutput)
{
    // With 0 items the loop in textRequest() never runs, so mutable_texts() is not called and no
    // texts part is created beside the file. Scope, selection and languages are taken over
    // unchanged.
    tl::PrepareTranslationRequest request = textRequest(0);
    request.mutable_file()->set_file_path("/tmp/notes.md");
    request.mutable_file()->set_file_name("notes.md");
    // Calling mutable_output() already makes the output part present, so it must stay inside the
    // condition. Otherwise a request without an output could not be expressed.
    if (withOutput) {
        request.mutable_file()->mutable_output()->set_output_dir("/tmp/out");
    }
    return request;
}

TEST(TranslationPlanCheck, RefusesAPlanThatIsNotTheRequests)
{
    // The time is read once and used both for the expired row and for the check, so the result
    // does not depend on how long the loop takes.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    struct Case {
        const char* name;
        std::function<void(tl::PreparedTranslation&)> change;
        bool refused;
    };
    // The first row changes nothing and must pass, which shows that the later refusals come from
    // their change and not from the sample plan. The expired row puts the expiry one second before
    // `now`.
    const std::vector<Case> cases = {
        {"as prepared", [](auto&) {}, false},
        {"other scope", [](auto& p) { p.mutable_scope()->set_space_revision(8); }, true},
        {"other target", [](auto& p) { p.mutable_target()->mutable_selection()->mutable_local_model()->set_model_id("x"); }, true},
        {"other source language", [](auto& p) { p.set_source_language("ja"); }, true},
        {"other target language", [](auto& p) { p.set_target_language("ja"); }, true},
        {"no operation id", [](auto& p) { p.mutable_reference()->clear_operation_id(); }, true},
        {"terms digest of 31 bytes", [](auto& p) { p.mutable_reference()->set_terms_sha256(std::string(31, 't')); }, true},
        {"source digest missing", [](auto& p) { p.mutable_source()->clear_sha256(); }, true},
        {"no expiry", [](auto& p) { p.clear_expires_at(); }, true},
        {"expired on arrival", [now](auto& p) { p.mutable_expires_at()->set_seconds(now.toSecsSinceEpoch() - 1); }, true},
    };
    const auto request = textRequest();
    for (const Case& c : cases) {
        // Each row starts from a fresh plan for the same request, so exactly one thing is wrong at
        // a time.
        auto plan = test::samplePlan(request, "op-1");
        c.change(plan);
        EXPECT_EQ(failureOf([&] { checkTranslationPlan(request, plan, now); }).has_value(), c.refused) << c.name;
    }
    // A file request and its plan carry an output configuration on both sides or on neither.
    for (const bool requestOutput : {false, true}) {
        for (const bool planOutput : {false, true}) {
            const auto file = fileRequest(requestOutput);
            auto plan = test::samplePlan(file, "op-2");
            // The plan's output is set or cleared explicitly, whatever samplePlan() derived from
            // the request, so all four combinations are reached.
            if (planOutput) {
                plan.mutable_file_output()->set_output_dir("/tmp/out");
            } else {
                plan.clear_file_output();
            }
            // Refused exactly when the two sides differ: with output on both or on neither the
            // plan passes, with output on one side it fails.
            EXPECT_EQ(failureOf([&] { checkTranslationPlan(file, plan, now); }).has_value(), requestOutput != planOutput);
        }
    }
}

// Feeds `events` to a collector of `request`; the kind of the failure, or none when finish() succeeds.
std::optional<TranslationFailureKind> collect(const tl::PrepareTranslationRequest& request,
    const tl::PreparedTranslation& plan, const std::vector<tl::TranslationEvent>& events, TranslationResult* result = nullptr)
{
    // The collector gets frozen copies, so nothing done to the caller's request or plan can alter
    // what the events are checked against.
    TranslationCollector collector(frozenTranslation(request), frozenTranslation(plan));
    return failureOf([&] {
        // The first add() that throws ends the loop, so neither the later events nor finish() are
        // reached. The kind returned is therefore that of the first violation.
        for (const auto& event : events) {
            collector.add(event);
        }
        // finish() is called after the last event because a missing final can only be noticed once
        // the stream has ended.
        TranslationResult finished = collector.finish();
        // The result is written on success alone. After a failure the caller's object keeps its
        // previous value, and callers interested just in the kind may pass no pointer.
        if (result) {
            *result = finished;
        }
    });
}

TEST(TranslationCollector, HoldsTheEventsOfATextsPlanToTheProtocol)
{
    // Three texts, so the known ordinals are 0, 1 and 2 and a valid final must count 3.
    const auto request = textRequest(3);
    const auto plan = test::samplePlan(request, "op-1");
    const auto started = test::startedEvent(plan);
    const auto s0 = test::segmentEvent(plan, 0, "零");
    const auto s1 = test::segmentEvent(plan, 1, "一");
    const auto s2 = test::segmentEvent(plan, 2, "二");
    const auto final3 = test::finalEvent(plan, 3);
    auto otherOperation = s0;
    otherOperation.set_operation_id("op-other");
    auto startedRunningElsewhere = started;
    // The operation id still matches. Only the terms digest inside the reference differs, so
    // comparing ids alone would not catch it.
    startedRunningElsewhere.mutable_started()->mutable_reference()->set_terms_sha256(digest32('x'));
    auto startedPrepared = started;
    startedPrepared.mutable_started()->set_state(tl::TRANSLATION_OPERATION_STATE_PREPARED);
    tl::TranslationEvent delta;
    delta.set_operation_id("op-1");
    // A delta with nothing but an ordinal is enough for the valid row. The stray copy uses 9,
    // outside 0 to 2.
    delta.mutable_delta()->set_ordinal(1);
    auto strayDelta = delta;
    strayDelta.mutable_delta()->set_ordinal(9);
    tl::TranslationEvent errorZero;
    errorZero.set_operation_id("op-1");
    // Calling mutable_error() without setting anything makes the error payload present with code
    // 0. This differs from the `empty` event below, which carries no payload at all.
    errorZero.mutable_error();
    tl::TranslationEvent empty;
    empty.set_operation_id("op-1");
    tl::TranslationEvent progress;
    progress.set_operation_id("op-1");
    progress.mutable_progress()->set_total_segments(3);
    auto finalFailed = final3;
    // The count of 3 stays correct, so the state alone makes this final unacceptable.
    finalFailed.mutable_final()->mutable_operation()->set_state(tl::TRANSLATION_OPERATION_STATE_FAILED);

    using Events = std::vector<tl::TranslationEvent>;
    struct Case {
        const char* name;
        Events events;
        std::optional<TranslationFailureKind> failure;
    };
    const auto protocol = TranslationFailureKind::protocol;
    // A stream that ends without a final gives `unknown`, since the outcome was not learned. An
    // event that breaks the rules gives `protocol`. The row "final counts two of three" has a
    // final that agrees with the two segments delivered but not with the three texts requested, so
    // matching the delivered number is not enough for a texts plan.
    const std::vector<Case> cases = {
        {"complete, out of order", {started, delta, s2, s0, s1, final3}, std::nullopt},
        {"no final", {started, s0, s1}, TranslationFailureKind::unknown},
        {"nothing at all", {}, TranslationFailureKind::unknown},
        {"segment before started", {s0, started}, protocol},
        {"second started", {started, started}, protocol},
        {"started for another plan", {startedRunningElsewhere}, protocol},
        {"started not running", {startedPrepared}, protocol},
        {"other operation id", {started, otherOperation}, protocol},
        {"delta of an unknown ordinal", {started, strayDelta}, protocol},
        {"repeated segment", {started, s0, s0}, protocol},
        {"segment of an unknown ordinal", {started, test::segmentEvent(plan, 5, "五")}, protocol},
        {"progress of a texts plan", {started, progress}, protocol},
        {"error with code 0", {started, errorZero}, protocol},
        {"no payload", {started, empty}, protocol},
        {"final counts two of three", {started, s0, s1, test::finalEvent(plan, 2)}, protocol},
        {"final miscounts", {started, s0, s1, s2, test::finalEvent(plan, 2)}, protocol},
        {"final not completed", {started, s0, s1, s2, finalFailed}, protocol},
        {"event after final", {started, s0, s1, s2, final3, delta}, protocol},
    };
    for (const Case& c : cases) {
        // A new result for each row keeps the segments of an earlier success out of the checks
        // below.
        TranslationResult result;
        EXPECT_EQ(collect(request, plan, c.events, &result), c.failure) << c.name;
        if (!c.failure) {
            // ASSERT guards the indexing that follows. The segments arrived as 2, 0, 1 and must
            // come back by ordinal as 0, 1, 2.
            ASSERT_EQ(result.segments.size(), 3);
            EXPECT_EQ(result.segments[0]->translated_text(), "零");
            EXPECT_EQ(result.segments[2]->translated_text(), "二");
        }
    }
}

TEST(TranslationCollector, HoldsTheEventsOfAFilePlanToTheProtocol)
{
    const auto request = fileRequest(true);
    const auto plan = test::samplePlan(request, "op-f");
    const auto started = test::startedEvent(plan);
    tl::TranslationEvent progress;
    progress.set_operation_id("op-f");
    // Progress, refused for a texts plan, is legal for a file plan. Reaching the total, 4 of 4, is
    // allowed, and the copy with 5 of 4 is not.
    progress.mutable_progress()->set_total_segments(4);
    progress.mutable_progress()->set_completed_segments(4);
    auto overrun = progress;
    overrun.mutable_progress()->set_completed_segments(5);
    // A file request lists no ordinals, so 7 and 3 are accepted although they leave gaps and
    // arrive in descending order.
    const auto s7 = test::segmentEvent(plan, 7, "七");
    const auto s3 = test::segmentEvent(plan, 3, "三");

    TranslationResult result;
    // The final counts 2, the segments delivered, and not the 4 that the progress event announced.
    EXPECT_EQ(collect(request, plan, {started, progress, s7, s3, test::finalEvent(plan, 2, "/tmp/out/notes.md")}, &result),
        std::nullopt);
    ASSERT_EQ(result.segments.size(), 2);
    // Segment 3 comes first although 7 arrived before it, so the result is ordered by ordinal here
    // too.
    EXPECT_EQ(result.segments[0]->ordinal(), 3u);
    EXPECT_EQ(result.final->output_path(), "/tmp/out/notes.md");
    EXPECT_EQ(collect(request, plan, {started, overrun}), TranslationFailureKind::protocol);
    // The count of 1 is right, but this call passes no output path for a request that asked for an
    // output, and the final is refused.
    EXPECT_EQ(collect(request, plan, {started, s7, test::finalEvent(plan, 1)}), TranslationFailureKind::protocol);
}

TEST(TranslationLanguages, ChecksThePairAgainstTheCatalogue)
{
    auto complete = test::sampleLocalTarget();
    // "fr" is offered as a target only. This makes en → fr valid and fr → en invalid, which shows
    // that direction matters.
    tl::TranslationLanguage* targetOnly = complete.add_languages();
    targetOnly->set_code("fr");
    targetOnly->set_supports_target(true);
    // The copies are chained after "fr" was added: noAuto has it too, and incomplete also inherits
    // the disabled detection.
    auto noAuto = complete;
    noAuto.set_supports_auto_detect(false);
    auto incomplete = noAuto;
    incomplete.set_language_catalog_complete(false);

    struct Case {
        const tl::TranslationTarget* target;
        const char* source;
        const char* targetCode;
        bool refused;
    };
    // A complete catalogue refuses codes it does not list, such as "ko", and an incomplete one
    // lets xx → yy through. "auto" is no ordinary code: as a source it needs detection support,
    // and as a target it is refused even with an incomplete catalogue. Equal languages, zh → zh,
    // are accepted.
    const std::vector<Case> cases = {
        {&complete, "en", "zh", false},
        {&complete, "auto", "zh", false},
        {&complete, "zh", "zh", false},
        {&complete, "en", "fr", false},
        {&complete, "fr", "en", true},
        {&complete, "en", "auto", true},
        {&complete, "", "zh", true},
        {&complete, "en", "", true},
        {&complete, "en", "ko", true},
        {&noAuto, "auto", "zh", true},
        {&incomplete, "xx", "yy", false},
        {&incomplete, "auto", "yy", true},
        {&incomplete, "xx", "auto", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf([&] {
            validateTranslationLanguages(*c.target, QString::fromLatin1(c.source), QString::fromLatin1(c.targetCode));
        }).has_value(),
            c.refused)
            << c.source << " → " << c.targetCode;
    }
}

TEST(TranslationText, WithoutATableTheDefaultIsFilledInOnePass)
{
    // The expectations below hold for the built-in default text, so the test stops here if a table
    // is in effect.
    ASSERT_FALSE(effectiveTranslationTable());
    const QString error = QStringLiteral("error");
    // A placeholder with no argument or with a null one stays as written, and so do empty braces.
    // In "no refill", {error} becomes the literal {path}, which must not be filled again:
    // replacing one argument after another could give "/tmp / /tmp" instead of "{path} / /tmp".
    const struct {
        const char* name;
        QString text;
        TrArgs args;
        QString expected;
    } cases[] = {
        {"filled", QStringLiteral("检测失败: {error}"), {{error, QStringLiteral("超时")}}, QStringLiteral("检测失败: 超时")},
        {"no arguments", QStringLiteral("检测失败: {error}"), {}, QStringLiteral("检测失败: {error}")},
        {"missing", QStringLiteral("{a} 与 {error}"), {{error, QStringLiteral("x")}}, QStringLiteral("{a} 与 x")},
        {"null stays", QStringLiteral("检测失败: {error}"), {{error, QVariant()}}, QStringLiteral("检测失败: {error}")},
        {"empty braces", QStringLiteral("a {} b {error}"), {{error, 1}}, QStringLiteral("a {} b 1")},
        {"no refill", QStringLiteral("{error} / {path}"), {{error, QStringLiteral("{path}")}, {QStringLiteral("path"), QStringLiteral("/tmp")}},
            QStringLiteral("{path} / /tmp")},
        {"repeated", QStringLiteral("{n}+{n}"), {{QStringLiteral("n"), 2}}, QStringLiteral("2+2")},
    };
    for (const auto& c : cases) {
        // The same row is checked twice, on the filling function directly and through the lookup
        // by key, which without a table must fall back to the given default.
        EXPECT_EQ(fillTranslationPlaceholders(c.text, c.args), c.expected) << c.name;
        EXPECT_EQ(translationText(QStringLiteral("translation.error_detect_failed"), c.text, c.args), c.expected) << c.name;
    }
}

} // namespace
} // namespace tolvane
