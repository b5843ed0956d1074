// The plain provider and model records as they are read from the facade's messages
// and written back: unknown wire values take their fallbacks, and nothing of the node agent's own
// text or of a stored key comes through.

#include "features/model_providers/data/default_providers.h"
#include "features/model_providers/data/provider_changes.h"
#include "features/model_providers/data/provider_detail.h"
#include "features/model_providers/data/provider_mutation_result.h"
#include "features/model_providers/data/provider_preset.h"
#include "features/model_providers/data/provider_selection.h"
#include "features/model_providers/data/unified_model_entry.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace common = brivanta::client::common;

// Mixes known and unknown numbers in one message. Protobuf keeps an unknown enum number in an open
// enum field, so the casts below reach the converter as a newer peer's values would.
TEST(ProviderRecords, UnknownWireValuesTakeTheirFallbacks)
{
    llm::ProviderDetail message;
    // Unknown entries are dropped from a capability list and the rest keep their order:
    // unspecified, LLM, 42, realtime gives LLM, realtime.
    message.add_capabilities(llm::PROVIDER_CAPABILITY_UNSPECIFIED);
    message.add_capabilities(llm::PROVIDER_CAPABILITY_LLM);
    message.add_capabilities(static_cast<llm::ProviderCapability>(42));
    message.add_capabilities(llm::PROVIDER_CAPABILITY_REALTIME_S2S);
    message.set_processing_boundary(static_cast<llm::DataProcessingBoundary>(5));
    auto* report = message.mutable_validation_report();
    // A report with an unknown status reads as unspecified, which is not the same as notValidated,
    // the status given when the report is absent.
    report->set_status(static_cast<llm::ProviderValidationStatus>(9));
    auto* check = report->add_checks();
    check->set_kind(llm::PROVIDER_VALIDATION_CHECK_KIND_CAPABILITY);
    check->set_status(static_cast<llm::ProviderValidationCheckStatus>(5));
    check->set_issue_code(llm::PROVIDER_VALIDATION_ISSUE_CODE_CREDENTIAL_INSECURE_TRANSPORT);
    // An unknown issue code does not remove its check. Unlike the capability list, the list of
    // checks keeps its length of two and just the code falls back.
    report->add_checks()->set_issue_code(static_cast<llm::ProviderValidationIssueCode>(24));
    report->mutable_model_tool_capabilities()->set_metadata_source(static_cast<llm::ModelToolCapabilityMetadataSource>(6));

    const ProviderDetail detail = convertProviderDetail(message);
    EXPECT_EQ(detail.capabilities, (QList<ProviderCapability>{ProviderCapability::llm, ProviderCapability::realtimeS2s}));
    EXPECT_EQ(detail.processingBoundary, DataProcessingBoundary::unspecified);
    EXPECT_EQ(detail.validationReport.status, ProviderValidationStatus::unspecified);
    ASSERT_EQ(detail.validationReport.checks.size(), 2);
    // Each field falls back on its own: the unknown status becomes unspecified while the kind and
    // issue code beside it are kept.
    EXPECT_EQ(detail.validationReport.checks[0],
        (ProviderValidationCheck{ProviderValidationCheckKind::capability, ProviderValidationCheckStatus::unspecified,
            ProviderValidationIssueCode::credentialInsecureTransport, 0}));
    EXPECT_EQ(detail.validationReport.checks[1].issueCode, ProviderValidationIssueCode::unspecified);
    EXPECT_EQ(detail.validationReport.toolCapabilitySource, ModelToolCapabilitySource::unspecified);

    // Each wire number maps to the member at that position, up to the last one known.
    const struct {
        // The same number is read as both enums, whose members stand at different positions: 3 is
        // dhtP2p as a boundary but cloud as a source, and 4 is cloud as a boundary but past the
        // end of the sources. The -1 row covers a number below the range, which a check of the
        // upper bound alone would let through.
        int wire;
        DataProcessingBoundary boundary;
        ModelSource source;
    } positions[] = {{0, DataProcessingBoundary::unspecified, ModelSource::unspecified},
        {2, DataProcessingBoundary::lan, ModelSource::lan}, {3, DataProcessingBoundary::dhtP2p, ModelSource::cloud},
        {4, DataProcessingBoundary::cloud, ModelSource::unspecified}, {-1, DataProcessingBoundary::unspecified, ModelSource::unspecified}};
    for (const auto& c : positions) {
        message.set_processing_boundary(static_cast<llm::DataProcessingBoundary>(c.wire));
        EXPECT_EQ(convertProviderDetail(message).processingBoundary, c.boundary) << c.wire;
        llm::UnifiedModelEntry entry;
        entry.set_source(static_cast<llm::ModelSource>(c.wire));
        EXPECT_EQ(convertUnifiedModelEntry(entry).source, c.source) << c.wire;
    }
}

// Two readers exist for one enum: one throws on an unknown number, the other returns nullopt.
// Inside the range they must agree, and writing the member back must give the same number.
TEST(ProviderRecords, CapabilityReadingsDifferOnlyInWhatAnUnknownMemberBecomes)
{
    // 1 to 9 are the known capabilities; 0 and 10 below are the neighbours just outside. A new
    // wire capability needs both the loop and the upper neighbour moved.
    for (int wire = 1; wire <= 9; ++wire) {
        const ProviderCapability capability = providerCapabilityFromProto(wire);
        EXPECT_EQ(providerCapabilityToProto(capability), wire);
        EXPECT_EQ(tryProviderCapabilityFromProto(wire), capability);
    }
    EXPECT_EQ(tryProviderCapabilityFromProto(0), std::nullopt);
    EXPECT_EQ(tryProviderCapabilityFromProto(10), std::nullopt);
    // Caught by hand instead of with EXPECT_THROW so that the message, which names the wire value,
    // can be checked too.
    try {
        providerCapabilityFromProto(llm::PROVIDER_CAPABILITY_UNSPECIFIED);
        ADD_FAILURE() << "UNSPECIFIED read as a capability";
    } catch (const UnsupportedOperationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unknown ProviderCapability: PROVIDER_CAPABILITY_UNSPECIFIED"));
    }
}

// An active provider with a stored key is still not usable: isUsable() also needs a report that
// passed. The second half adds that report and then clears the active flag to show that both
// conditions count.
TEST(ProviderRecords, AProviderWithoutReportIsNotValidatedAndNotUsable)
{
    llm::ProviderDetail message;
    message.set_provider_id("p1");
    message.set_is_active(true);
    message.set_has_api_key(true);
    // Only this timestamp is set, so the absent last use must come out as nullopt and not as the
    // start of the epoch.
    message.mutable_created_at()->set_seconds(1'700'000'000);
    const ProviderDetail detail = convertProviderDetail(message);
    EXPECT_EQ(detail.validationReport, ProviderValidationReport::notValidated());
    EXPECT_EQ(detail.validationReport.status, ProviderValidationStatus::notValidated);
    EXPECT_FALSE(detail.isUsable());
    EXPECT_TRUE(detail.hasApiKey);
    EXPECT_EQ(detail.createdAt, QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC).toLocalTime());
    EXPECT_EQ(detail.lastUsedAt, std::nullopt);
    EXPECT_EQ(detail.manualToolCapabilityOverride, std::nullopt);
    // Absent reasoning capabilities read the same as reasoning switched off.
    EXPECT_EQ(detail.reasoningCapabilities, ModelReasoningCapabilities::reasoningOff());

    // The same message is changed step by step: passed and active is usable, passed but inactive
    // is not.
    message.mutable_validation_report()->set_status(llm::PROVIDER_VALIDATION_STATUS_PASSED);
    EXPECT_TRUE(convertProviderDetail(message).isUsable());
    message.set_is_active(false);
    EXPECT_FALSE(convertProviderDetail(message).isUsable());
}

// An empty error stays empty, so "no error" can still be told apart. Any text is replaced by the
// generic public message, the one given for a null exception pointer.
TEST(ProviderRecords, TheNodeAgentsErrorTextIsNeverKept)
{
    llm::ProviderDetail message;
    EXPECT_TRUE(convertProviderDetail(message).lastError.isEmpty());
    // The sample holds an address and a key, the kinds of detail that such a text can carry and
    // that must not reach the user.
    message.set_last_error("dial tcp 10.0.0.7:443: key sk-live-123 rejected");
    const QString shown = convertProviderDetail(message).lastError;
    EXPECT_EQ(shown, publicErrorMessage(std::exception_ptr()));
    EXPECT_FALSE(shown.contains(QStringLiteral("sk-live")));
}

// The efforts and their default are accepted or refused as a whole. The default has to be among
// the known efforts left after unknown ones and duplicates are dropped; otherwise the result is
// reasoning off, with disabled as the single effort and a minimum of 0.
TEST(ProviderRecords, ReasoningCapabilitiesThatDoNotHoldTogetherReasonOff)
{
    using E = RunReasoningEffort;
    const struct {
        // Row by row: high, low, high with default low keeps high, low in first-seen order.
        // Default medium is missing from high, low, so reasoning is off. An empty list is off
        // whatever the default. An unspecified default is off even though medium is listed. In the
        // last row 7 is dropped, and medium remains as both effort and default.
        std::vector<llm::ReasoningEffort> efforts;
        llm::ReasoningEffort defaultEffort;
        QList<E> supported;
        E expectedDefault;
        int minimum;
    } cases[] = {
        {{llm::REASONING_EFFORT_HIGH, llm::REASONING_EFFORT_LOW, llm::REASONING_EFFORT_HIGH}, llm::REASONING_EFFORT_LOW,
            {E::high, E::low}, E::low, 256},
        {{llm::REASONING_EFFORT_HIGH, llm::REASONING_EFFORT_LOW}, llm::REASONING_EFFORT_MEDIUM, {E::disabled}, E::disabled, 0},
        {{}, llm::REASONING_EFFORT_LOW, {E::disabled}, E::disabled, 0},
        {{llm::REASONING_EFFORT_UNSPECIFIED, llm::REASONING_EFFORT_MEDIUM}, llm::REASONING_EFFORT_UNSPECIFIED,
            {E::disabled}, E::disabled, 0},
        {{static_cast<llm::ReasoningEffort>(7), llm::REASONING_EFFORT_MEDIUM}, llm::REASONING_EFFORT_MEDIUM,
            {E::medium}, E::medium, 256},
    };
    for (const auto& c : cases) {
        llm::ProviderDetail message;
        auto* reasoning = message.mutable_reasoning_capabilities();
        for (const auto effort : c.efforts)
            reasoning->add_supported_efforts(effort);
        reasoning->set_default_effort(c.defaultEffort);
        // Each message carries 256, so a 0 in the table shows that the minimum is reset together
        // with the efforts and not copied.
        reasoning->set_minimum_output_tokens(256);
        const auto read = convertProviderDetail(message).reasoningCapabilities;
        EXPECT_EQ(read.supportedEfforts, c.supported);
        EXPECT_EQ(read.defaultEffort, c.expectedDefault);
        EXPECT_EQ(read.minimumOutputTokens, c.minimum);
    }
    const auto off = ModelReasoningCapabilities::reasoningOff();
    // Automatic and disabled stay valid choices with reasoning off; a real level such as high does
    // not.
    EXPECT_TRUE(off.supports(E::automatic));
    EXPECT_TRUE(off.supports(E::disabled));
    EXPECT_FALSE(off.supports(E::high));
}

// A known credential requirement on the wire wins; the older-style flag and the backend type are
// consulted just when it is unspecified or unknown. The second half reads the capability lists of
// a preset and of its recommended models.
TEST(ProviderRecords, PresetsResolveTheirCredentialAndDropUnknownCapabilities)
{
    using R = ProviderCredentialRequirement;
    // With an unspecified or unknown requirement, a true flag gives required. With a false flag,
    // the custom OpenAI backend gives optional and the plain OpenAI one stays unspecified. The
    // last row shows precedence: NONE stays none although the flag says that a key is needed.
    const struct {
        llm::ProviderCredentialRequirement wire;
        bool requiresApiKey;
        llm::ProviderBackendType backend;
        R expected;
    } cases[] = {
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED, false, llm::PROVIDER_BACKEND_CUSTOM_OPENAI, R::optional},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED, true, llm::PROVIDER_BACKEND_CUSTOM_OPENAI, R::required},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED, false, llm::PROVIDER_BACKEND_OPENAI, R::unspecified},
        {static_cast<llm::ProviderCredentialRequirement>(8), true, llm::PROVIDER_BACKEND_OPENAI, R::required},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_NONE, true, llm::PROVIDER_BACKEND_OPENAI, R::none},
    };
    for (const auto& c : cases) {
        llm::ProviderPreset message;
        message.set_credential_requirement(c.wire);
        message.set_requires_api_key(c.requiresApiKey);
        message.set_backend_type(c.backend);
        EXPECT_EQ(convertProviderPreset(message).credentialRequirement, c.expected) << c.wire << c.requiresApiKey;
    }

    // Both capability lists drop what they do not know: the preset's unspecified entry goes and
    // VLM stays, the option's 77 goes and LLM stays.
    llm::ProviderPreset message;
    message.set_preset_id("openai");
    message.add_supported_capabilities(llm::PROVIDER_CAPABILITY_UNSPECIFIED);
    message.add_supported_capabilities(llm::PROVIDER_CAPABILITY_VLM);
    message.add_recommended_models("gpt-x");
    // Model names and model options are separate wire fields, and each is read from its own field
    // even when they name the same model.
    auto* option = message.add_recommended_model_options();
    option->set_model_id("gpt-x");
    option->add_capabilities(static_cast<llm::ProviderCapability>(77));
    option->add_capabilities(llm::PROVIDER_CAPABILITY_LLM);
    const ProviderPreset preset = convertProviderPreset(message);
    EXPECT_EQ(preset.supportedCapabilities, QList<ProviderCapability>{ProviderCapability::vlm});
    EXPECT_EQ(preset.recommendedModels, QStringList{QStringLiteral("gpt-x")});
    EXPECT_EQ(preset.recommendedModelOptions,
        (QList<ProviderRecommendedModel>{{QStringLiteral("gpt-x"), {ProviderCapability::llm}}}));
}

// Adding and updating share one set of rules. An error together with success is a contradiction;
// an error alone is a public failure, whatever report comes with it. Without an error, success
// needs both provider and report, while a refusal needs the report alone.
TEST(ProviderRecords, MutationRepliesAreReadByTheirTable)
{
    const auto reportOf = [](llm::ProviderValidationStatus status) {
        llm::ProviderValidationReport report;
        report.set_status(status);
        return report;
    };
    // The first two outcomes are returned results, the other two are exceptions. A validation that
    // did not pass is thus an ordinary answer that callers must look at.
    enum Outcome { passed, notPassed, publicFailure, stateError };
    const struct {
        bool error;
        bool success;
        bool provider;
        // nullopt leaves the report field unset, which the converters treat as incomplete; a
        // report that is set but not passed is a valid answer.
        std::optional<llm::ProviderValidationStatus> report;
        Outcome outcome;
        // The part of the message after the operation name; the name is put in front when
        // comparing, as in "addProvider returned an incomplete success response".
        const char* message;
    } cases[] = {
        {true, true, true, llm::PROVIDER_VALIDATION_STATUS_PASSED, stateError, " returned success with an error"},
        {true, false, false, llm::PROVIDER_VALIDATION_STATUS_FAILED, publicFailure, ""},
        {false, true, true, llm::PROVIDER_VALIDATION_STATUS_PASSED, passed, ""},
        {false, true, true, llm::PROVIDER_VALIDATION_STATUS_STALE, notPassed, ""},
        {false, true, true, std::nullopt, stateError, " returned an incomplete success response"},
        {false, true, false, llm::PROVIDER_VALIDATION_STATUS_PASSED, stateError, " returned an incomplete success response"},
        {false, false, false, llm::PROVIDER_VALIDATION_STATUS_FAILED, notPassed, ""},
        {false, false, true, std::nullopt, stateError, " returned an incomplete failure response"},
    };
    // Raised at the top of the loop, so the row in a failure message counts from 1.
    int row = 0;
    for (const auto& c : cases) {
        ++row;
        llm::AddProviderResponse add;
        // Calling mutable_error() is what makes the error present. For the rows without one the
        // field must not be touched, not even to set a default code.
        if (c.error)
            add.mutable_error()->set_code(common::ERROR_CODE_CONFLICT);
        add.set_success(c.success);
        // An unset provider and a provider with an empty id are different on the wire, so the
        // field is touched just for the rows that want it.
        if (c.provider)
            add.mutable_provider()->set_provider_id("p1");
        if (c.report)
            *add.mutable_validation_report() = reportOf(*c.report);
        llm::UpdateProviderResponse update;
        // The add reply's bytes are parsed as an update reply, which spares a second set of
        // setters. This holds as long as both messages use the same field numbers and types for
        // these fields.
        update.ParseFromString(add.SerializeAsString());

        // The lambdas refer to this row's two messages and run before the row ends. Reading is put
        // off until the switch, where an exception can be matched to the outcome.
        for (const auto& [operation, read] :
            std::vector<std::pair<std::string, std::function<ProviderMutationResult()>>>{
                {"addProvider", [&] { return convertAddProviderMutationResponse(add); }},
                {"updateProvider", [&] { return convertUpdateProviderMutationResponse(update); }}}) {
            // Stale counts as not passed just as failed does; the report itself is handed through
            // in either case, so the caller can see which it was.
            switch (c.outcome) {
            case passed:
            case notPassed: {
                const auto result = read();
                EXPECT_EQ(result.validationPassed, c.outcome == passed) << row;
                EXPECT_EQ(result.validationReport, convertProviderValidationReport(add.validation_report())) << row;
                break;
            }
            case publicFailure:
                EXPECT_THROW(read(), CommonPublicFailure) << row;
                break;
            case stateError:
                // The exception type alone would not tell the contradictory reply from the two
                // incomplete ones, so the text is compared.
                try {
                    read();
                    ADD_FAILURE() << "row " << row << " accepted";
                } catch (const LlmReplyError& error) {
                    EXPECT_EQ(error.what(), operation + c.message) << row;
                }
                break;
            }
        }
    }
}

// Presence carries meaning in an update: a field that is not sent leaves the stored value alone,
// so the checks below ask has_...() and not for empty values.
TEST(ProviderRecords, ChangesSendOnlyWhatIsGiven)
{
    // The last two facts differ on purpose, so that swapping them on the way to the wire would
    // show in the native computer check below.
    const ModelToolCapabilityFacts manual{ModelToolCapabilitySource::manualOverride, true, false};

    const auto emptyKey = buildProviderUpdateRequest({.providerId = QStringLiteral("p1"), .apiKey = QString()});
    EXPECT_FALSE(emptyKey.has_api_key());
    // An override without capabilities produces no config at all, so the override is not sent
    // either; it travels inside the config that the capabilities bring about.
    const auto overrideOnly = buildProviderUpdateRequest({.providerId = QStringLiteral("p1"), .manualToolCapabilityOverride = manual});
    EXPECT_FALSE(overrideOnly.has_config());
    // With capabilities given, the config is sent with the override in it. The capabilities keep
    // the caller's order, here rerank before LLM.
    const auto withCapabilities = buildProviderUpdateRequest({.providerId = QStringLiteral("p1"),
        .capabilities = QList<ProviderCapability>{ProviderCapability::rerank, ProviderCapability::llm},
        .manualToolCapabilityOverride = manual});
    ASSERT_TRUE(withCapabilities.has_config());
    EXPECT_EQ(withCapabilities.config().capabilities_size(), 2);
    EXPECT_EQ(withCapabilities.config().capabilities(0), llm::PROVIDER_CAPABILITY_RERANK);
    EXPECT_EQ(withCapabilities.config().manual_tool_capability_override().metadata_source(),
        llm::MODEL_TOOL_CAPABILITY_METADATA_SOURCE_MANUAL_OVERRIDE);
    EXPECT_FALSE(withCapabilities.config().manual_tool_capability_override().supports_native_computer());
    EXPECT_FALSE(withCapabilities.has_key_group_id());

    // 999 is no known backend, so it is sent as unspecified and not as a raw number; the known
    // DeepSeek value further down goes through unchanged.
    NewProvider added{.name = QStringLiteral("Mine"), .backendType = 999, .presetId = QStringLiteral("custom"),
        .capabilities = {ProviderCapability::vlm, ProviderCapability::textEmbedding}, .apiKey = QStringLiteral("sk-1")};
    auto request = buildAddProviderRequest(added);
    EXPECT_EQ(request.backend_type(), llm::PROVIDER_BACKEND_UNSPECIFIED);
    EXPECT_EQ(request.api_key(), "sk-1");
    ASSERT_EQ(request.capabilities_size(), 2);
    EXPECT_EQ(request.capabilities(1), llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING);
    EXPECT_FALSE(request.has_manual_tool_capability_override());
    added.backendType = llm::PROVIDER_BACKEND_DEEPSEEK;
    EXPECT_EQ(buildAddProviderRequest(added).backend_type(), llm::PROVIDER_BACKEND_DEEPSEEK);
}

// Adding and updating alike: a key goes without the white space around it, and a key of white
// space alone is no key (an update then keeps the stored one).
TEST(ProviderRecords, BothRequestsSendAKeyTrimmedAndABlankOneNotAtAll)
{
    // nullopt stands for a key that is not sent. The inputs cover a space, a tab with a line
    // break, and a real key with white space at both ends.
    const struct {
        QString typed;
        std::optional<std::string> sent;
    } keys[] = {{QStringLiteral(" "), std::nullopt}, {QStringLiteral("\t\n"), std::nullopt}, {QStringLiteral(" sk-2\n"), "sk-2"}};
    for (const auto& key : keys) {
        NewProvider added{.name = QStringLiteral("Mine"), .presetId = QStringLiteral("custom"), .apiKey = key.typed};
        const auto add = buildAddProviderRequest(added);
        const auto update = buildProviderUpdateRequest({.providerId = QStringLiteral("p1"), .apiKey = key.typed});
        // For an add, no key and an empty key compare equal. For an update the presence is
        // compared, because there an empty key that is sent would differ from none.
        EXPECT_EQ(add.api_key(), key.sent.value_or("")) << key.typed.toStdString();
        EXPECT_EQ(update.has_api_key() ? std::optional(update.api_key()) : std::nullopt, key.sent) << key.typed.toStdString();
    }
}

// Covers three readings: default providers reduced to one per capability, unified model entries
// with their optional parts, and the choice of a provider to preselect.
TEST(ModelRecords, DefaultsUnifiedEntriesAndSelection)
{
    llm::GetAllDefaultModelsResponse defaults;
    const auto add = [&defaults](common::WorkerType type, const char* provider) {
        auto* entry = defaults.add_defaults();
        entry->set_worker_type(type);
        entry->set_provider_id(provider);
    };
    // Four entries leave one. Translation has no matching capability and is dropped, the empty
    // provider id for VLM counts as no default, and the second LLM entry replaces the first, so p3
    // wins over p1.
    add(common::WORKER_TYPE_LLM, "p1");
    add(common::WORKER_TYPE_TRANSLATION, "p2");
    add(common::WORKER_TYPE_LLM, "p3");
    add(common::WORKER_TYPE_VLM, "");
    EXPECT_EQ(convertDefaultProviders(defaults).entries,
        (QList<QPair<ProviderCapability, QString>>{{ProviderCapability::llm, QStringLiteral("p3")}}));
    EXPECT_EQ(providerCapabilityForWorkerType(common::WORKER_TYPE_S2S), ProviderCapability::realtimeS2s);
    EXPECT_EQ(providerCapabilityForWorkerType(common::WORKER_TYPE_TRANSLATION), std::nullopt);

    llm::UnifiedModelEntry entry;
    entry.set_model_id("bge");
    // An entry that does not say whether it is available counts as available; the explicit false
    // set below is kept.
    EXPECT_TRUE(convertUnifiedModelEntry(entry).available);
    EXPECT_EQ(convertUnifiedModelEntry(entry).embeddingRuntime, std::nullopt);
    entry.set_available(false);
    // An unknown implementation falls back to unspecified without losing the runtime block, whose
    // fallback reason is still read as sent.
    entry.mutable_embedding_runtime()->set_implementation(static_cast<llm::TextEmbeddingImplementation>(3));
    entry.mutable_embedding_runtime()->set_fallback_reason("no gpu");
    const UnifiedModelEntry read = convertUnifiedModelEntry(entry);
    EXPECT_FALSE(read.available);
    ASSERT_TRUE(read.embeddingRuntime);
    EXPECT_EQ(read.embeddingRuntime->implementation, TextEmbeddingImplementation::unspecified);
    EXPECT_EQ(read.embeddingRuntime->fallbackReason, QStringLiteral("no gpu"));

    // Fills in just what the selection looks at: the default flag, the active flag and the
    // validation status.
    const auto provider = [](const char* id, bool flagged, bool active, ProviderValidationStatus status) {
        ProviderDetail detail;
        detail.providerId = QString::fromLatin1(id);
        detail.isDefaultForRequestedCapability = flagged;
        detail.isActive = active;
        detail.validationReport.status = status;
        return detail;
    };
    using S = ProviderValidationStatus;
    // The default flag decides among usable providers and does not make one usable. B wins over
    // the earlier A by its flag; D is flagged but inactive, so C is taken; E failed and F is
    // stale, so nothing is chosen even though E is the default.
    const struct {
        QList<ProviderDetail> providers;
        std::optional<QString> chosen;
    } cases[] = {
        {{provider("A", false, true, S::passed), provider("B", true, true, S::passed)}, QStringLiteral("B")},
        {{provider("D", true, false, S::passed), provider("C", false, true, S::passed)}, QStringLiteral("C")},
        {{provider("E", true, true, S::failed), provider("F", false, true, S::stale)}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto chosen = preferredProviderForSelection(c.providers);
        EXPECT_EQ(chosen ? std::optional(chosen->providerId) : std::nullopt, c.chosen);
    }
}

} // namespace
} // namespace tolvane
