/*
 * Builds the two allowed input contexts and refuses every other shape before a request goes out.
 * spoken() fills in the voice binding and puts it through the same checkBinding() that validate()
 * uses, so a context from either builder passes validate(). Nothing is repaired on the way: a bad
 * id throws, and no state is kept between calls.
 */
#include "features/llm/data/runs/run_input_context.h"

#include "features/llm/data/common/llm_request_error.h"

#include <QList>
#include <QString>

namespace tolvane {

namespace {

// Length in characters, as the node agent counts them (UTF-16 code units are not characters).
int characterCount(const std::string& text)
{
    // toUcs4() joins surrogate pairs, so an emoji outside the basic plane counts as 1 where
    // QString::size() would give 2.
    return static_cast<int>(QString::fromStdString(text).toUcs4().size());
}

void checkId(const std::string& value, int maxLength, const char* what)
{
    const QString text = QString::fromStdString(value);
    if (text.isEmpty())
        throw LlmRequestError(std::string(what) + " is empty");
    // The id is refused instead of trimmed, so the caller's value is not changed silently. An id
    // of blanks only gets past the empty test and fails here.
    if (text.trimmed() != text)
        throw LlmRequestError(std::string(what) + " has surrounding white space");
    // The limit itself is allowed: with 128, an id of 128 characters passes and one of 129 throws.
    if (characterCount(value) > maxLength)
        throw LlmRequestError(std::string(what) + " is too long");
}

void checkBinding(const llm::VoiceRunInputBinding& binding)
{
    checkId(binding.media_session_id(), RunInputContexts::kMaxSessionIdLength, "media session id");
    checkId(binding.media_session_generation(), RunInputContexts::kMaxGenerationLength,
        "media session generation");
    checkId(binding.input_turn_id(), RunInputContexts::kMaxTurnIdLength, "input turn id");
}

} // namespace

llm::RunInputContext RunInputContexts::typed()
{
    llm::RunInputContext context;
    context.set_origin(llm::RUN_INPUT_ORIGIN_TEXT);
    context.set_output_policy(llm::RUN_OUTPUT_POLICY_TEXT_ONLY);
    return context;
}

llm::RunInputContext RunInputContexts::spoken(const VoiceTurn& turn)
{
    llm::RunInputContext context;
    context.set_origin(llm::RUN_INPUT_ORIGIN_VOICE);
    context.set_output_policy(llm::RUN_OUTPUT_POLICY_AUTO_TTS);
    auto* voice = context.mutable_voice();
    voice->set_media_session_id(turn.mediaSessionId);
    voice->set_media_session_generation(turn.mediaSessionGeneration);
    voice->set_input_turn_id(turn.inputTurnId);
    checkBinding(*voice);
    return context;
}

void RunInputContexts::validate(const llm::RunInputContext& context)
{
    // All three parts must agree, so typed text that carries a voice binding fits neither shape
    // and throws.
    const bool typedShape = context.origin() == llm::RUN_INPUT_ORIGIN_TEXT
        && context.output_policy() == llm::RUN_OUTPUT_POLICY_TEXT_ONLY
        && context.binding_case() == llm::RunInputContext::BINDING_NOT_SET;
    const bool spokenShape = context.origin() == llm::RUN_INPUT_ORIGIN_VOICE
        && context.output_policy() == llm::RUN_OUTPUT_POLICY_AUTO_TTS && context.has_voice();
    if (!typedShape && !spokenShape)
        throw LlmRequestError("run input context is neither typed nor spoken input");
    if (spokenShape)
        checkBinding(context.voice());
}

} // namespace tolvane
