// What the model field may trust of a provider's catalogue: typed ids, the conversion of the
// node agent's snapshot with its refusals, and whether a catalogued model serves a capability.

#include "features/model_providers/data/catalog/model_support.h"
#include "features/model_providers/data/catalog/provider_model_catalog_conversion.h"
#include "features/model_providers/data/catalog/provider_model_id.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Rows feed ids straight to isValidProviderModelId, which judges the trimmed text: surrounding
// blanks cost nothing, while what stays inside is checked for control characters and for length.
TEST(ProviderModelId, AcceptsOnlyTrimmedNonControlIdsOfAtMost1024Bytes)
{
    struct Case {
        const char* name;
        QString id;
        bool valid;
    };
    // U+00A0 is a space to Qt but not a control character, so it may stand inside an id. Tab, 0x7F
    // and 0x85 are control characters and may not.
    const QString nbsp(QChar(0xA0));
    // The limit counts UTF-8 bytes, not characters. QChar(0x6A21) takes three bytes, so 341 of
    // them make 1023 and pass, while 342 make 1026 and fail although that is far fewer than 1024
    // characters. Length is measured after trimming: the padded row has 1026 characters, loses two
    // blanks and passes with exactly 1024.
    const Case cases[] = {
        {"plain", QStringLiteral("gpt-4o"), true},
        {"blanks around are trimmed", QStringLiteral("  qwen-max \n"), true},
        {"byte-order mark around is trimmed", QChar(0xFEFF) + QStringLiteral("qwen") + QChar(0xFEFF), true},
        {"only blanks", QStringLiteral(" \t "), false},
        {"empty", QString(), false},
        {"tab inside", QStringLiteral("a\tb"), false},
        {"0x85 inside", QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"), false},
        {"0x7F inside", QStringLiteral("a") + QChar(0x7F) + QStringLiteral("b"), false},
        {"no-break space inside", QStringLiteral("a") + nbsp + QStringLiteral("b"), true},
        {"1024 ASCII bytes", QString(1024, QLatin1Char('a')), true},
        {"1025 ASCII bytes", QString(1025, QLatin1Char('a')), false},
        {"1024 bytes once trimmed", QStringLiteral(" ") + QString(1024, QLatin1Char('a')) + QStringLiteral(" "), true},
        {"342 three-byte characters (1026 bytes)", QString(342, QChar(0x6A21)), false},
        {"341 three-byte characters (1023 bytes)", QString(341, QChar(0x6A21)), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidProviderModelId(c.id), c.valid) << c.name;
}

// The id goes in untouched, so tests can build entries the converter must refuse. The returned
// pointer is owned by the snapshot and must not outlive it. Source and availability are preset to
// valid values, so a test changes only what it is about.
llm::ProviderModelCatalogEntry* addModel(llm::ProviderModelCatalogSnapshot& snapshot, const std::string& id)
{
    auto* model = snapshot.add_models();
    model->set_model_id(id);
    model->set_display_name("Model " + id);
    model->set_source(llm::PROVIDER_MODEL_CATALOG_SOURCE_VERIFIED_PROVIDER);
    model->set_availability(llm::PROVIDER_MODEL_CATALOG_AVAILABILITY_AVAILABLE);
    return model;
}

// Plain ints are cast to the enums so that tests can also write 0, the value that names no task or
// source. The capabilities message is created on first use and reused afterwards, so repeated
// calls append claims to the same model.
void addTask(llm::ProviderModelCatalogEntry* model, int task, int support, int source)
{
    auto* claim = model->mutable_declared_capabilities()->add_tasks();
    claim->set_task(static_cast<llm::ModelTask>(task));
    claim->set_support(static_cast<llm::ModelCapabilitySupport>(support));
    claim->set_source(static_cast<llm::ProviderModelCatalogSource>(source));
}

// Direction and modality together select one capability: 2 with 2 is read as image output, 1 with
// 1 as text input. Source defaults to 1, which the converter reads as the verified provider.
void addModality(llm::ProviderModelCatalogEntry* model, int direction, int modality, int support, int source = 1)
{
    auto* claim = model->mutable_declared_capabilities()->add_modalities();
    claim->set_direction(static_cast<llm::ModelModalityDirection>(direction));
    claim->set_modality(static_cast<llm::ModelModality>(modality));
    claim->set_support(static_cast<llm::ModelCapabilitySupport>(support));
    claim->set_source(static_cast<llm::ProviderModelCatalogSource>(source));
}

TEST(ProviderModelCatalogConversion, CopiesTheSnapshotAndReadsClaimsInModalityToolTaskOrder)
{
    llm::ProviderModelCatalogSnapshot message;
    message.set_provider_id("p1");
    message.set_space_id("s1");
    message.set_scope_generation("g7");
    message.set_config_matches(true);
    message.set_status(llm::PROVIDER_MODEL_CATALOG_STATUS_STALE);
    message.set_issue_code(llm::PROVIDER_MODEL_CATALOG_ISSUE_CODE_SUPERSEDED);
    // Setting the seconds also creates the timestamp message. Its presence is what fills
    // lastSuccessAt; the bare message further down has none and yields an empty optional.
    message.mutable_last_success_at()->set_seconds(1700000000);
    auto* model = addModel(message, "m1");
    // Tasks, tools and modalities sit in separate repeated fields, so the message keeps no order
    // between the kinds. The order of the result comes from the converter alone, and there chat
    // follows the image and tool claims added after it.
    addTask(model, llm::MODEL_TASK_CHAT, 1, 1);
    auto* tool = model->mutable_declared_capabilities()->add_tools();
    tool->set_feature(llm::MODEL_TOOL_FEATURE_PARALLEL_TOOL_CALLS);
    tool->set_support(llm::MODEL_CAPABILITY_SUPPORT_UNSUPPORTED);
    tool->set_source(llm::PROVIDER_MODEL_CATALOG_SOURCE_PLUGIN_RUNTIME);
    addModality(model, 2, 2, 1);
    addModality(model, 0, 1, 1);   // no direction: dropped
    addModality(model, 1, 0, 1);   // no modality: dropped
    addTask(model, 0, 1, 1);       // no task: dropped
    addTask(model, llm::MODEL_TASK_RERANK, 1, 0);   // supported, but nobody vouches for it
    // The raw 9 is expected to be read as unspecified. An availability the converter does not know
    // costs neither the model nor the snapshot, unlike a bad id.
    addModel(message, "m2")->set_availability(static_cast<llm::ProviderModelCatalogAvailability>(9));

    // The outcome is not read from the snapshot message but handed in by the caller; left out, as
    // in the bare call below, it is unspecified.
    const auto snapshot = convertProviderModelCatalogSnapshot(message, ProviderCatalogOutcome::fetched);

    EXPECT_EQ(snapshot.providerId, QStringLiteral("p1"));
    EXPECT_EQ(snapshot.spaceId, QStringLiteral("s1"));
    EXPECT_EQ(snapshot.scopeGeneration, QStringLiteral("g7"));
    EXPECT_TRUE(snapshot.configMatches);
    EXPECT_EQ(snapshot.outcome, ProviderCatalogOutcome::fetched);
    EXPECT_EQ(snapshot.status, ProviderModelCatalogStatus::stale);
    EXPECT_EQ(snapshot.issueCode, ProviderModelCatalogIssueCode::superseded);
    ASSERT_TRUE(snapshot.lastSuccessAt);
    EXPECT_EQ(snapshot.lastSuccessAt->toSecsSinceEpoch(), 1700000000);
    // Fatal on purpose of the at(0) and at(1) below, which need both models to be there.
    ASSERT_EQ(snapshot.models.size(), 2);
    const auto& entry = snapshot.models.at(0);
    EXPECT_EQ(entry.displayName, QStringLiteral("Model m1"));
    // Seven claims went into m1 and four come out: the three without a direction, modality or task
    // are gone. The rerank claim without a source is kept, but its "supported" is lowered to
    // unknown.
    const QList<ProviderModelCapabilityClaim> expected = {
        {ProviderModelCapability::imageOutput, ProviderModelSupport::supported, ProviderModelCatalogSource::verifiedProvider},
        {ProviderModelCapability::parallelTools, ProviderModelSupport::unsupported, ProviderModelCatalogSource::pluginRuntime},
        {ProviderModelCapability::chat, ProviderModelSupport::supported, ProviderModelCatalogSource::verifiedProvider},
        {ProviderModelCapability::rerank, ProviderModelSupport::unknown, ProviderModelCatalogSource::unspecified},
    };
    EXPECT_EQ(entry.claims, expected);
    EXPECT_EQ(snapshot.models.at(1).availability, ProviderModelCatalogAvailability::unspecified);
    EXPECT_TRUE(snapshot.models.at(1).claims.isEmpty());

    // An empty message converts without an error. Its issue code is unspecified, which is a
    // different value from none, the code for "no issue".
    const auto bare = convertProviderModelCatalogSnapshot(llm::ProviderModelCatalogSnapshot());
    EXPECT_FALSE(bare.lastSuccessAt);
    EXPECT_TRUE(bare.models.isEmpty());
    EXPECT_EQ(bare.outcome, ProviderCatalogOutcome::unspecified);
    EXPECT_EQ(bare.issueCode, ProviderModelCatalogIssueCode::unspecified);
}

// These defects throw a StateError instead of dropping the entry concerned, so a caller gets
// either the complete list or nothing.
TEST(ProviderModelCatalogConversion, OneBadModelOrDoubleClaimRefusesTheWholeSnapshot)
{
    struct Case {
        const char* name;
        std::function<void(llm::ProviderModelCatalogSnapshot&)> build;
        const char* message;
    };
    // The messages are compared word for word, so their text in the converter and here must change
    // together.
    const char* const badId = "模型目录标识无效";
    const char* const doubleClaim = "模型声明重复";
    // The converter is stricter than isValidProviderModelId: an id must arrive already trimmed, so
    // " m1" is refused here. The repeated m1 has m2 in between, so comparing neighbours would not
    // find it. Double claims differ in support or source, which shows that the capability alone
    // makes them duplicates. The literal "m\xC2\x85" "1" is split because the hex escape would
    // otherwise swallow the 1.
    const Case cases[] = {
        {"leading blank", [](auto& s) { addModel(s, " m1"); }, badId},
        {"byte-order mark at the end", [](auto& s) { addModel(s, "m1\xEF\xBB\xBF"); }, badId},
        {"tab inside", [](auto& s) { addModel(s, "m\t1"); }, badId},
        {"0x85 inside", [](auto& s) { addModel(s, "m\xC2\x85" "1"); }, badId},
        {"empty", [](auto& s) { addModel(s, ""); }, badId},
        {"1025 bytes", [](auto& s) { addModel(s, std::string(1025, 'a')); }, badId},
        {"same id twice", [](auto& s) { addModel(s, "m1"); addModel(s, "m2"); addModel(s, "m1"); }, badId},
        {"text input twice", [](auto& s) {
             auto* m = addModel(s, "m1");
             addModality(m, 1, 1, 1);
             addModality(m, 1, 1, 2);
         }, doubleClaim},
        {"chat twice", [](auto& s) {
             auto* m = addModel(s, "m1");
             addTask(m, 1, 1, 1);
             addTask(m, 1, 1, 0);
         }, doubleClaim},
    };
    for (const Case& c : cases) {
        llm::ProviderModelCatalogSnapshot message;
        c.build(message);
        // ADD_FAILURE is reached only when nothing was thrown. An exception of another type leaves
        // the loop and fails the test.
        try {
            convertProviderModelCatalogSnapshot(message);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
    // The counterpart of the 1025-byte row: 1024 bytes are still accepted, so the limit is
    // inclusive.
    llm::ProviderModelCatalogSnapshot longest;
    addModel(longest, std::string(1024, 'a'));
    EXPECT_EQ(convertProviderModelCatalogSnapshot(longest).models.size(), 1);
}

ProviderModelCatalogEntry entryWith(QList<ProviderModelCapabilityClaim> claims)
{
    ProviderModelCatalogEntry entry;
    entry.modelId = QStringLiteral("m");
    entry.claims = std::move(claims);
    return entry;
}

// Support is derived from the claims on the entry. A capability with no claim is unknown, not
// unsupported.
TEST(ModelSupport, CapabilitiesAreJudgedByTheirOneClaim)
{
    using C = ProviderModelCapability;
    using S = ProviderModelSupport;
    constexpr auto verified = ProviderModelCatalogSource::verifiedProvider;
    constexpr auto nobody = ProviderModelCatalogSource::unspecified;
    struct Case {
        const char* name;
        QList<ProviderModelCapabilityClaim> claims;
        ProviderCapability capability;
        S expected;
    };
    // Two claims for one capability give unsupported, even when both say supported. Vlm needs chat
    // and image input together, and the weaker claim decides: supported with unknown gives
    // unknown, supported with unsupported gives unsupported. Translation stays unknown even beside
    // a supported chat claim, because no claim stands for it.
    const Case cases[] = {
        {"llm by chat", {{C::chat, S::supported, verified}}, ProviderCapability::llm, S::supported},
        {"no claim", {}, ProviderCapability::llm, S::unknown},
        {"claim without a source", {{C::chat, S::supported, nobody}}, ProviderCapability::llm, S::unknown},
        {"claimed twice", {{C::rerank, S::supported, verified}, {C::rerank, S::supported, verified}},
            ProviderCapability::rerank, S::unsupported},
        {"vlm: chat and image input", {{C::chat, S::supported, verified}, {C::imageInput, S::supported, verified}},
            ProviderCapability::vlm, S::supported},
        {"vlm: image input unknown", {{C::chat, S::supported, verified}, {C::imageInput, S::unknown, verified}},
            ProviderCapability::vlm, S::unknown},
        {"vlm: image input unsupported", {{C::chat, S::supported, verified}, {C::imageInput, S::unsupported, verified}},
            ProviderCapability::vlm, S::unsupported},
        {"embedding by its task", {{C::textEmbedding, S::unsupported, verified}}, ProviderCapability::textEmbedding,
            S::unsupported},
        {"realtime speech", {{C::realtimeS2s, S::supported, verified}}, ProviderCapability::realtimeS2s, S::supported},
        {"translation is never catalogued", {{C::chat, S::supported, verified}}, ProviderCapability::translation,
            S::unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modelSupportFor(entryWith(c.claims), c.capability), c.expected) << c.name;
}

} // namespace
} // namespace tolvane
