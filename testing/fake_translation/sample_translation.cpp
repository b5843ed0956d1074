/*
 * Builds protobuf messages for translation tests from fixed sample values plus whatever the caller
 * passes in. The flow follows an operation: samplePlan turns a request into a plan around one of
 * the two sample targets, and the event builders then take that plan so that they all carry its
 * operation id. Nothing is shared between calls, and each function returns a fresh message by
 * value. The plan's times come from the clock, so two plans for the same request can differ there.
 */
#include "testing/fake_translation/sample_translation.h"

namespace tolvane::test {

namespace tl = brivanta::facade::translation;

// Gives the 32 bytes a SHA-256 value takes, all the same character. It is a hash of nothing:
// callers pass different letters ('c', 't', 's') so that a configuration, terms or source digest
// can be told apart when one turns up in the wrong field.
std::string digest32(char fill)
{
    return std::string(32, fill);
}

namespace {

void addLanguage(tl::TranslationTarget& target, const char* code, const char* name, bool source, bool targetSide)
{
    // The new entry belongs to the target; the pointer only serves to fill it in place.
    tl::TranslationLanguage* language = target.add_languages();
    language->set_code(code);
    language->set_name(name);
    language->set_supports_source(source);
    language->set_supports_target(targetSide);
}

// Sets the flags and languages both sample targets share, so a test for an unusable target can
// start from a good one and switch off a single flag.
void fillUsable(tl::TranslationTarget& target)
{
    target.set_configured(true);
    target.set_validation_current_passed(true);
    target.set_installed(true);
    target.set_running(true);
    target.set_selectable(true);
    target.set_supports_auto_detect(true);
    target.set_language_catalog_complete(true);
    addLanguage(target, "en", "英语", true, true);
    addLanguage(target, "zh", "中文", true, true);
    addLanguage(target, "ja", "日语", true, true);
}

} // namespace

tl::TranslationTarget sampleLocalTarget(const std::string& modelId)
{
    tl::TranslationTarget target;
    target.mutable_selection()->mutable_local_model()->set_model_id(modelId);
    target.set_backend(tl::TRANSLATION_BACKEND_KIND_LOCAL_PLUGIN);
    target.set_display_name("本机翻译模型");
    target.set_boundary(brivanta::facade::llm::DATA_PROCESSING_BOUNDARY_LOCAL_DEVICE);
    fillUsable(target);
    return target;
}

// Differs from the local target in its selection, backend, display name and boundary; the rest
// comes from fillUsable.
tl::TranslationTarget sampleProviderTarget(const std::string& providerId, const std::string& modelId)
{
    tl::TranslationTarget target;
    tl::TranslationProvider* provider = target.mutable_selection()->mutable_provider();
    provider->set_provider_id(providerId);
    provider->set_model_id(modelId);
    provider->set_config_sha256(digest32('c'));
    target.set_backend(tl::TRANSLATION_BACKEND_KIND_LLM);
    target.set_display_name("云端翻译");
    target.set_boundary(brivanta::facade::llm::DATA_PROCESSING_BOUNDARY_CLOUD);
    fillUsable(target);
    return target;
}

tl::PreparedTranslation samplePlan(const tl::PrepareTranslationRequest& request, const std::string& operationId,
    bool textConsent, bool billingConsent, QDateTime expires)
{
    tl::PreparedTranslation plan;
    plan.mutable_reference()->set_operation_id(operationId);
    plan.mutable_reference()->set_terms_sha256(digest32('t'));
    *plan.mutable_scope() = request.scope();
    // The sample supplies name, backend, boundary and languages, then the request's own selection
    // replaces the sample's whole selection. A request for provider "p1" thus yields the cloud
    // sample with "p1" in it, and its configuration digest is the request's, not digest32('c').
    tl::TranslationTarget target = request.selection().has_provider() ? sampleProviderTarget() : sampleLocalTarget();
    *target.mutable_selection() = request.selection();
    *plan.mutable_target() = target;
    // A request without a file counts as texts, even if it holds none.
    plan.mutable_source()->set_kind(request.has_file() ? tl::TRANSLATION_SOURCE_KIND_FILE : tl::TRANSLATION_SOURCE_KIND_TEXTS);
    plan.mutable_source()->set_sha256(digest32('s'));
    // Size and description are fixed and do not follow the request's content.
    plan.mutable_source()->set_input_characters(42);
    plan.mutable_source()->set_description("2 段文本");
    plan.set_source_language(request.source_language());
    plan.set_target_language(request.target_language());
    plan.mutable_limits()->set_max_requests(4);
    plan.mutable_limits()->set_max_input_characters(1000);
    // Read once, so that creation and the default expiry are measured from the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A default-constructed QDateTime is invalid, which is how an omitted argument is recognised.
    // A valid time in the past is kept, which gives an already expired plan.
    if (!expires.isValid()) {
        expires = now.addSecs(600);
    }
    plan.mutable_created_at()->set_seconds(now.toSecsSinceEpoch());
    plan.mutable_expires_at()->set_seconds(expires.toMSecsSinceEpoch() / 1000);
    // Only the part below a second goes here: 5250 ms becomes 5 seconds and 250 * 1,000,000 =
    // 250,000,000 nanos.
    plan.mutable_expires_at()->set_nanos(static_cast<int>(expires.toMSecsSinceEpoch() % 1000) * 1'000'000);
    plan.mutable_billing()->set_requires_text_processing_consent(textConsent);
    plan.mutable_billing()->set_requires_supplier_billing_consent(billingConsent);
    if (request.has_file() && request.file().has_output()) {
        *plan.mutable_file_output() = request.file().output();
    }
    return plan;
}

tl::TranslationEvent startedEvent(const tl::PreparedTranslation& plan)
{
    tl::TranslationEvent event;
    event.set_operation_id(plan.reference().operation_id());
    *event.mutable_started()->mutable_reference() = plan.reference();
    event.mutable_started()->set_state(tl::TRANSLATION_OPERATION_STATE_RUNNING);
    return event;
}

// The ordinal is passed on unchecked, so a test can send segments out of order or twice.
tl::TranslationEvent segmentEvent(const tl::PreparedTranslation& plan, std::uint64_t ordinal, const std::string& text,
    const std::string& detected)
{
    tl::TranslationEvent event;
    event.set_operation_id(plan.reference().operation_id());
    event.mutable_segment()->set_ordinal(ordinal);
    event.mutable_segment()->set_translated_text(text);
    event.mutable_segment()->set_detected_source_language(detected);
    return event;
}

// The state is set to completed whatever the arguments say; the segment count is the caller's and
// is not compared with events sent earlier.
tl::TranslationEvent finalEvent(const tl::PreparedTranslation& plan, std::uint64_t completedSegments,
    const std::string& outputPath, const std::string& content)
{
    tl::TranslationEvent event;
    event.set_operation_id(plan.reference().operation_id());
    *event.mutable_final()->mutable_operation()->mutable_reference() = plan.reference();
    event.mutable_final()->mutable_operation()->set_state(tl::TRANSLATION_OPERATION_STATE_COMPLETED);
    event.mutable_final()->set_completed_segments(completedSegments);
    event.mutable_final()->set_output_path(outputPath);
    event.mutable_final()->set_translated_content(content);
    return event;
}

} // namespace tolvane::test
