// How the app reads model capabilities, reasoning levels, defaults and the model catalogue.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/providers/model_catalog_capabilities.h"
#include "features/llm/data/providers/model_catalog_lists.h"
#include "features/llm/data/providers/model_catalog_reasoning.h"
#include "features/llm/data/providers/model_catalog_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tolvane {
namespace {

constexpr auto kVerified = llm::PROVIDER_MODEL_CATALOG_SOURCE_VERIFIED_PROVIDER;
constexpr auto kSupported = llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED;
constexpr auto kUnsupported = llm::MODEL_CAPABILITY_SUPPORT_UNSUPPORTED;
constexpr auto kUnknown = llm::MODEL_CAPABILITY_SUPPORT_UNKNOWN;

// Appends a claim without looking for an earlier one, which lets tests build the doubled claims
// that reading must refuse. The source defaults to verified because a claim with an unspecified
// source reads as unknown, whatever support it states.
void addModality(llm::ProviderModelCapabilities& caps, llm::ModelModalityDirection direction,
    llm::ModelModality modality, llm::ModelCapabilitySupport support,
    llm::ProviderModelCatalogSource source = kVerified)
{
    auto* claim = caps.add_modalities();
    claim->set_direction(direction);
    claim->set_modality(modality);
    claim->set_support(support);
    claim->set_source(source);
}

// The source can be overridden here so that a test can add a task claim nobody vouches for.
void addTask(llm::ProviderModelCapabilities& caps, llm::ModelTask task, llm::ModelCapabilitySupport support,
    llm::ProviderModelCatalogSource source = kVerified)
{
    auto* claim = caps.add_tasks();
    claim->set_task(task);
    claim->set_support(support);
    claim->set_source(source);
}

// Tool claims always carry the verified source.
void addTool(llm::ProviderModelCapabilities& caps, llm::ModelToolFeature feature, llm::ModelCapabilitySupport support)
{
    auto* claim = caps.add_tools();
    claim->set_feature(feature);
    claim->set_support(support);
    claim->set_source(kVerified);
}

TEST(ModelCapabilitySet, ClaimsReadInOrderAndASecondClaimRefusesTheSet)
{
    llm::ProviderModelCapabilities caps;
    // Tasks, tools and modalities are added interleaved, so the order expected below cannot come
    // from the order of these calls.
    addTask(caps, llm::MODEL_TASK_CHAT, kSupported);
    addTool(caps, llm::MODEL_TOOL_FEATURE_TOOL_CALLS, kUnsupported);
    addModality(caps, llm::MODEL_MODALITY_DIRECTION_INPUT, llm::MODEL_MODALITY_IMAGE, kSupported);
    addModality(caps, llm::MODEL_MODALITY_DIRECTION_OUTPUT, llm::MODEL_MODALITY_IMAGE, kUnsupported);
    // Ignored: no direction, no modality, unknown task.
    addModality(caps, llm::MODEL_MODALITY_DIRECTION_UNSPECIFIED, llm::MODEL_MODALITY_TEXT, kSupported);
    addModality(caps, llm::MODEL_MODALITY_DIRECTION_INPUT, llm::MODEL_MODALITY_UNSPECIFIED, kSupported);
    addTask(caps, static_cast<llm::ModelTask>(42), kSupported);
    // Vouched for by nobody: unknown whatever it says.
    addTask(caps, llm::MODEL_TASK_RERANK, kSupported, llm::PROVIDER_MODEL_CATALOG_SOURCE_UNSPECIFIED);

    const auto set = ModelCapabilitySet::read(caps);
    // Must stop the test on failure, since the result is dereferenced from here on.
    ASSERT_TRUE(set);
    std::vector<ModelCapability> order;
    for (const auto& claim : set->claims())
        order.push_back(claim.capability);
    // Eight claims went in and five come out: the three with an unspecified or unknown key are
    // dropped. Modalities come first, then tools, then tasks, each group in the order added. The
    // unvouched rerank claim keeps its place and loses only its support value.
    EXPECT_EQ(order, (std::vector<ModelCapability>{ModelCapability::imageInput, ModelCapability::imageOutput,
                         ModelCapability::toolCalls, ModelCapability::chat, ModelCapability::rerank}));
    EXPECT_EQ(set->support(ModelCapability::imageInput), kSupported);
    EXPECT_EQ(set->support(ModelCapability::imageOutput), kUnsupported);
    // Rerank was claimed without a source and audio input was never claimed, yet both answer
    // unknown. The support value alone cannot tell these apart; the claim list can.
    EXPECT_EQ(set->support(ModelCapability::rerank), kUnknown);
    EXPECT_EQ(set->support(ModelCapability::audioInput), kUnknown);

    // A repeated key makes the read return nothing, whether the two claims contradict each other,
    // agree, or differ only in that one has no source. An unvouched claim therefore still counts
    // as a duplicate.
    const std::vector<std::pair<const char*, std::function<void(llm::ProviderModelCapabilities&)>>> twice = {
        {"two OUTPUT TEXT", [](auto& c) {
             addModality(c, llm::MODEL_MODALITY_DIRECTION_OUTPUT, llm::MODEL_MODALITY_TEXT, kSupported);
             addModality(c, llm::MODEL_MODALITY_DIRECTION_OUTPUT, llm::MODEL_MODALITY_TEXT, kUnsupported);
         }},
        {"two TOOL_CALLS", [](auto& c) {
             addTool(c, llm::MODEL_TOOL_FEATURE_TOOL_CALLS, kSupported);
             addTool(c, llm::MODEL_TOOL_FEATURE_TOOL_CALLS, kSupported);
         }},
        {"two CHAT, one unvouched", [](auto& c) {
             addTask(c, llm::MODEL_TASK_CHAT, kSupported);
             addTask(c, llm::MODEL_TASK_CHAT, kSupported, llm::PROVIDER_MODEL_CATALOG_SOURCE_UNSPECIFIED);
         }},
    };
    for (const auto& [name, fill] : twice) {
        llm::ProviderModelCapabilities doubled;
        fill(doubled);
        EXPECT_FALSE(ModelCapabilitySet::read(doubled)) << name;
    }
}

TEST(ModelCapabilitySet, CatalogueModelsAreOfferedByTheProvidersCapabilities)
{
    // Builds a catalogue entry whose capabilities come from the callback. It is available unless a
    // case says otherwise, so most cases turn on the claims alone.
    const auto entryOf = [](std::function<void(llm::ProviderModelCapabilities&)> fill,
                             llm::ProviderModelCatalogAvailability availability
                             = llm::PROVIDER_MODEL_CATALOG_AVAILABILITY_AVAILABLE) {
        llm::ProviderModelCatalogEntry entry;
        entry.set_model_id("m");
        entry.set_availability(availability);
        fill(*entry.mutable_declared_capabilities());
        return entry;
    };
    const auto chatOnly = [](auto& c) { addTask(c, llm::MODEL_TASK_CHAT, kSupported); };
    const auto chatAndImage = [](auto& c) {
        addTask(c, llm::MODEL_TASK_CHAT, kSupported);
        addModality(c, llm::MODEL_MODALITY_DIRECTION_INPUT, llm::MODEL_MODALITY_IMAGE, kSupported);
    };
    const auto chatNoImage = [](auto& c) {
        addTask(c, llm::MODEL_TASK_CHAT, kSupported);
        addModality(c, llm::MODEL_MODALITY_DIRECTION_INPUT, llm::MODEL_MODALITY_IMAGE, kUnsupported);
    };
    const int llmCap = llm::PROVIDER_CAPABILITY_LLM;
    const int vlm = llm::PROVIDER_CAPABILITY_VLM;
    struct Case {
        const char* name;
        llm::ProviderModelCatalogEntry entry;
        // Held as plain integers so that a case can list 77, a number outside the known
        // capabilities.
        std::vector<int> capabilities;
        CatalogModelOffer offer;
    };
    // VLM needs both chat and image input. With chat alone, image input is unknown and the model
    // awaits verification; an explicit unsupported claim rules it out. Availability other than
    // AVAILABLE refuses a model even when its chat claim would suffice. Translation stays
    // unverified because no claim answers it. In the last case 77 is ignored, so LLM decides and
    // the model is offered.
    const std::vector<Case> cases = {
        {"LLM by chat", entryOf(chatOnly), {llmCap}, CatalogModelOffer::offered},
        {"VLM without image claim", entryOf(chatOnly), {vlm}, CatalogModelOffer::awaitingVerification},
        {"VLM with both", entryOf(chatAndImage), {llmCap, vlm}, CatalogModelOffer::offered},
        {"VLM without image input", entryOf(chatNoImage), {vlm}, CatalogModelOffer::notOffered},
        {"unavailable", entryOf(chatOnly, llm::PROVIDER_MODEL_CATALOG_AVAILABILITY_UNAVAILABLE), {llmCap},
            CatalogModelOffer::notOffered},
        {"unspecified availability", entryOf(chatOnly, llm::PROVIDER_MODEL_CATALOG_AVAILABILITY_UNSPECIFIED),
            {llmCap}, CatalogModelOffer::notOffered},
        {"translation is never known", entryOf(chatOnly), {llm::PROVIDER_CAPABILITY_TRANSLATION},
            CatalogModelOffer::awaitingVerification},
        {"rerank unsupported", entryOf([](auto& c) { addTask(c, llm::MODEL_TASK_RERANK, kUnsupported); }),
            {llm::PROVIDER_CAPABILITY_RERANK}, CatalogModelOffer::notOffered},
        {"unknown capability dropped", entryOf(chatOnly), {llmCap, 77}, CatalogModelOffer::offered},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModelCapabilitySet::offerFor(c.entry, c.capabilities), c.offer) << c.name;
}

TEST(ModelCatalogSnapshot, OneBadModelIdRefusesTheWholeSnapshot)
{
    // The limit counts bytes, not characters: 1022 letters plus the two bytes of é make 1024 bytes
    // but only 1023 characters. One more letter gives 1025 and is refused.
    const std::string at1024 = std::string(1022, 'a') + "\xc3\xa9";   // 1024 bytes, ends in é
    struct Case {
        const char* name;
        std::string id;
        bool valid;
    };
    // Blanks are refused at the ends but allowed inside, and this includes non-ASCII ones such as
    // the three-byte ideographic space. Control characters are refused anywhere, up to code point
    // 159. Code point 160 is the first past that range; it stands before a letter so that the rule
    // on trailing blanks does not come into play.
    const std::vector<Case> cases = {
        {"plain", "gpt-x/mini:latest", true},
        {"exactly 1024 bytes", at1024, true},
        {"1025 bytes", at1024 + "b", false},
        {"empty", "", false},
        {"leading blank", " m", false},
        {"trailing blank", "m ", false},
        {"trailing ideographic space", "m\xe3\x80\x80", false},
        {"tab inside", "a\tb", false},
        {"DEL", "a\x7f", false},
        {"C1 control 159", "a\xc2\x9f", false},
        {"160 is fine", "a\xc2\xa0z", true},
        {"inner blank", "a b", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModelCatalogSnapshot::isValidModelId(c.id), c.valid) << c.name;
        llm::ProviderModelCatalogSnapshot snapshot;
        // A good model goes in first, so a throw shows that one bad id refuses the whole snapshot
        // instead of just dropping its own entry. No valid case may use the id "ok", as a repeated
        // id is refused too.
        snapshot.add_models()->set_model_id("ok");
        snapshot.add_models()->set_model_id(c.id);
        if (c.valid)
            EXPECT_NO_THROW(ModelCatalogSnapshot::check(snapshot)) << c.name;
        else
            EXPECT_THROW(ModelCatalogSnapshot::check(snapshot), LlmReplyError) << c.name;
    }

    // The id is valid by itself; only its repetition makes the check throw.
    llm::ProviderModelCatalogSnapshot twice;
    twice.add_models()->set_model_id("m");
    twice.add_models()->set_model_id("m");
    EXPECT_THROW(ModelCatalogSnapshot::check(twice), LlmReplyError);

    // Checking a snapshot also covers the claims inside each model: a doubled chat claim, which
    // makes the capability set unreadable, refuses the snapshot even though the id is fine.
    llm::ProviderModelCatalogSnapshot doubledClaim;
    auto* model = doubledClaim.add_models();
    model->set_model_id("m");
    addTask(*model->mutable_declared_capabilities(), llm::MODEL_TASK_CHAT, kSupported);
    addTask(*model->mutable_declared_capabilities(), llm::MODEL_TASK_CHAT, kSupported);
    EXPECT_THROW(ModelCatalogSnapshot::check(doubledClaim), LlmReplyError);
}

TEST(ModelReasoning, ALevelSetThatDoesNotHoldTogetherFallsBack)
{
    // Takes efforts as integers so that tests can pass 0 and 99. The minimum defaults to 64, which
    // makes it visible whether a read kept the stated minimum or replaced it with the fallback's
    // 0.
    const auto capsOf = [](std::vector<int> efforts, int defaultEffort, int minimum = 64) {
        llm::ModelReasoningCapabilities caps;
        for (int e : efforts)
            caps.add_supported_efforts(static_cast<llm::ReasoningEffort>(e));
        caps.set_default_effort(static_cast<llm::ReasoningEffort>(defaultEffort));
        caps.set_minimum_output_tokens(minimum);
        return caps;
    };
    const auto fallback = ModelReasoning::fallback();
    EXPECT_EQ(fallback.supportedEfforts, std::vector<llm::ReasoningEffort>{llm::REASONING_EFFORT_DISABLED});
    EXPECT_EQ(fallback.minimumOutputTokens, 0);

    // The unspecified 0, the second LOW and the unknown 99 are dropped one by one, leaving LOW and
    // HIGH in their first order. The default HIGH is still in that set, so the rest holds and the
    // minimum of 64 is kept.
    const auto repeated = capsOf({llm::REASONING_EFFORT_LOW, 0, llm::REASONING_EFFORT_HIGH, llm::REASONING_EFFORT_LOW, 99},
        llm::REASONING_EFFORT_HIGH);
    const auto read = ModelReasoning::read(&repeated);
    EXPECT_EQ(read.supportedEfforts,
        (std::vector<llm::ReasoningEffort>{llm::REASONING_EFFORT_LOW, llm::REASONING_EFFORT_HIGH}));
    EXPECT_EQ(read.defaultEffort, llm::REASONING_EFFORT_HIGH);
    EXPECT_EQ(read.minimumOutputTokens, 64);

    struct Case {
        const char* name;
        llm::ModelReasoningCapabilities caps;
    };
    // Each case states a minimum of 64 but must read back 0: the fallback replaces the whole set,
    // not just the part that is wrong. In the last case the default 0 does appear in the list, but
    // unspecified efforts are dropped first, so nothing is left for it to match.
    const std::vector<Case> fallsBack = {
        {"default outside the set", capsOf({llm::REASONING_EFFORT_LOW}, llm::REASONING_EFFORT_HIGH)},
        {"unspecified default", capsOf({llm::REASONING_EFFORT_LOW}, 0)},
        {"empty list", capsOf({}, llm::REASONING_EFFORT_LOW)},
        {"only unspecified", capsOf({0, 0}, 0)},
    };
    for (const auto& c : fallsBack) {
        const auto r = ModelReasoning::read(&c.caps);
        EXPECT_EQ(r.supportedEfforts, fallback.supportedEfforts) << c.name;
        EXPECT_EQ(r.defaultEffort, llm::REASONING_EFFORT_DISABLED) << c.name;
        EXPECT_EQ(r.minimumOutputTokens, 0) << c.name;
    }
    // A model that states no reasoning capabilities at all is passed as null and gets the same
    // fallback.
    EXPECT_EQ(ModelReasoning::read(nullptr).supportedEfforts, fallback.supportedEfforts);

    // Packed on the wire; the unpacked form reads the same.
    const auto packed = capsOf({llm::REASONING_EFFORT_LOW, llm::REASONING_EFFORT_HIGH}, llm::REASONING_EFFORT_LOW);
    const std::string bytes = packed.SerializeAsString();
    // Field 1 is written once as a length-delimited run: tag 0x0a, length 2, then LOW as 2 and
    // HIGH as 4. The check stops after four bytes because the default effort and the minimum
    // follow.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x0a\x02\x02\x04", 4));
    llm::ModelReasoningCapabilities unpacked;
    // The same efforts with tag 0x08 repeated before each value, then field 2 holding LOW as the
    // default. Protobuf parsers accept both forms for a repeated enum, so the levels must read
    // alike.
    ASSERT_TRUE(unpacked.ParseFromString(std::string("\x08\x02\x08\x04\x10\x02", 6)));
    EXPECT_EQ(ModelReasoning::read(&unpacked).supportedEfforts,
        (std::vector<llm::ReasoningEffort>{llm::REASONING_EFFORT_LOW, llm::REASONING_EFFORT_HIGH}));
}

TEST(ModelLists, DefaultsAreFiledByCapabilityAndListsReadAsStated)
{
    llm::GetAllDefaultModelsResponse response;
    const auto add = [&response](common::WorkerType type, const char* provider) {
        auto* entry = response.add_defaults();
        entry->set_worker_type(type);
        entry->set_provider_id(provider);
    };
    // The LLM default is given twice, with p4 replacing p1 while the entry keeps its place after
    // speech to text. Translation is not filed at all, and rerank is left out because its provider
    // id is empty.
    add(common::WORKER_TYPE_ASR, "p2");
    add(common::WORKER_TYPE_LLM, "p1");
    add(common::WORKER_TYPE_TRANSLATION, "p3");
    add(common::WORKER_TYPE_RERANK, "");
    add(common::WORKER_TYPE_LLM, "p4");
    const auto defaults = ModelLists::readDefaults(response);
    // In the order first filed, not by capability number.
    EXPECT_EQ(defaults, (ModelLists::Defaults{
                            {llm::PROVIDER_CAPABILITY_SPEECH_TO_TEXT, "p2"}, {llm::PROVIDER_CAPABILITY_LLM, "p4"}}));

    llm::UnifiedModelEntry entry;
    // An entry that says nothing about availability counts as available; only an explicit false
    // makes it unavailable.
    EXPECT_TRUE(ModelLists::isAvailable(entry));
    entry.set_available(false);
    EXPECT_FALSE(ModelLists::isAvailable(entry));
    // The false is really written, as field 7 with value 0. That requires a field with presence:
    // without it, protobuf would omit the false and the entry would read as available again. The
    // explicit length keeps the zero byte in the expected string.
    EXPECT_EQ(entry.SerializeAsString(), std::string("\x38\x00", 2));

    llm::RuntimeModelEntry runtime;
    // Without a display name the model id is shown; once one is set, it takes over.
    runtime.set_model_id("qwen");
    EXPECT_EQ(ModelLists::displayName(runtime), QStringLiteral("qwen"));
    runtime.set_display_name("Qwen");
    EXPECT_EQ(ModelLists::displayName(runtime), QStringLiteral("Qwen"));

    // The catalogue request asks for unavailable models as well, so leaving them out is up to
    // whoever reads the reply.
    EXPECT_TRUE(ModelLists::listCatalog("p").include_unavailable());
    const auto setDefault = ModelLists::setDefaultModel("p", llm::PROVIDER_CAPABILITY_VLM);
    // Pins the field numbers on the wire: the provider id in field 2 as one byte, then the
    // capability in field 3 as 4. Nothing else is written, so any extra field that got set would
    // break the match.
    EXPECT_EQ(setDefault.SerializeAsString(), std::string("\x12\x01p\x18\x04", 5));
    // The worker type goes out alone in field 2, where 0x29 is 41, the number of the TTS type.
    EXPECT_EQ(ModelLists::listUnifiedModels(common::WORKER_TYPE_TTS).SerializeAsString(), std::string("\x10\x29", 2));
}

} // namespace
} // namespace tolvane
