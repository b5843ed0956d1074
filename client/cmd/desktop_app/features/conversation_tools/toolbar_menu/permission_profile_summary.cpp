/*
 * Turns a permission profile into two things a dialog can use: a string key for comparing
 * references, and one line of text about speech. A built-in profile takes its pair of decisions
 * from a fixed table, while a configured one has its rules searched once per kind of access and
 * the results folded into one ASR and one TTS decision. Both routes end in SpeechDecisions, which
 * speechCapabilitySummary renders. Nothing is remembered between calls.
 */
#include "features/conversation_tools/toolbar_menu/permission_profile_summary.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"

namespace tolvane {
namespace {

bool microphoneCapture(const llm::AgentResourceAccess& access)
{
    // The has_ check comes first because protobuf returns a default message for an unset field
    // instead of failing.
    return access.has_device() && access.device().kind() == llm::AGENT_DEVICE_KIND_MICROPHONE
        && access.device().operation() == llm::AGENT_DEVICE_OPERATION_CAPTURE;
}

bool pluginInvoke(const llm::AgentResourceAccess& access)
{
    return access.has_plugin() && access.plugin().operation() == llm::AGENT_PLUGIN_OPERATION_INVOKE;
}

bool remoteInference(const llm::AgentResourceAccess& access)
{
    return access.has_compute() && access.compute().operation() == llm::AGENT_COMPUTE_OPERATION_REMOTE_INFERENCE;
}

bool cloudSpeech(const llm::AgentResourceAccess& access)
{
    return access.has_transfer() && access.transfer().operation() == llm::AGENT_TRANSFER_OPERATION_CLOUD_SPEECH;
}

QString decisionLabel(llm::AgentPermissionDecision decision)
{
    // The enum's number goes into the key, so DENY and an unspecified value share the text below
    // but look it up under different keys.
    const QString key = QStringLiteral("llm.permission_profile.decision.%1").arg(int(decision));
    switch (decision) {
    case llm::AGENT_PERMISSION_DECISION_ALLOW:
        return tolvane::tr(key, QStringLiteral("允许"));
    case llm::AGENT_PERMISSION_DECISION_ASK:
        return tolvane::tr(key, QStringLiteral("询问"));
    default:
        return tolvane::tr(key, QStringLiteral("拒绝"));
    }
}

} // namespace

QString permissionProfileRefKey(const llm::AgentPermissionProfileRef& ref)
{
    // choosePermissionProfile builds this prefix by hand for its own map, so the two must change
    // together. A reference with neither case set falls through and gets the enum's default
    // number.
    if (ref.profile_case() == llm::AgentPermissionProfileRef::kConfiguredProfileId)
        return QStringLiteral("configured:") + QString::fromStdString(ref.configured_profile_id());
    return QStringLiteral("built_in:%1").arg(int(ref.built_in()));
}

llm::AgentPermissionProfileRef builtInProfileRef(llm::AgentBuiltInPermissionProfile profile)
{
    llm::AgentPermissionProfileRef ref;
    ref.set_built_in(profile);
    return ref;
}

SpeechDecisions speechDecisionsOfBuiltIn(llm::AgentBuiltInPermissionProfile profile)
{
    // Pairs are in field order, ASR then TTS. The default branch takes in RESTRICTED and any value
    // not listed, so an unknown profile is shown with the tightest pair.
    switch (profile) {
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS:
        return {llm::AGENT_PERMISSION_DECISION_ASK, llm::AGENT_PERMISSION_DECISION_ALLOW};
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD:
        return {llm::AGENT_PERMISSION_DECISION_ASK, llm::AGENT_PERMISSION_DECISION_ASK};
    default:
        return {llm::AGENT_PERMISSION_DECISION_DENY, llm::AGENT_PERMISSION_DECISION_ASK};
    }
}

SpeechDecisions speechDecisionsFromRules(const PermissionRules& rules)
{
    const auto microphone = matchingDecision(rules, microphoneCapture);
    const auto plugin = matchingDecision(rules, pluginInvoke);
    const auto compute = matchingDecision(rules, remoteInference);
    const auto cloud = matchingDecision(rules, cloudSpeech);
    // Any one of the three routes is enough for TTS, while ASR needs the microphone as well. With
    // microphone ASK, plugin DENY, compute ALLOW and cloud DENY, TTS is ALLOW and ASR is ASK.
    const auto tts = leastRestrictive({plugin, compute, cloud});
    return {mostRestrictive({microphone, tts}), tts};
}

llm::AgentPermissionDecision matchingDecision(const PermissionRules& rules,
    bool (*test)(const llm::AgentResourceAccess& access))
{
    // Walking backwards lets a later rule override an earlier one: microphone ALLOW followed by
    // microphone ASK gives ASK. The index must stay signed, since an empty list starts at -1.
    for (int index = rules.size() - 1; index >= 0; --index) {
        const llm::AgentPermissionRule& rule = rules.Get(index);
        if (rule.has_access() && test(rule.access()))
            return rule.decision();
    }
    return llm::AGENT_PERMISSION_DECISION_DENY;
}

llm::AgentPermissionDecision mostRestrictive(const QList<llm::AgentPermissionDecision>& decisions)
{
    // Tested from the strictest down; an empty list reaches the end and gives ALLOW.
    if (decisions.contains(llm::AGENT_PERMISSION_DECISION_DENY))
        return llm::AGENT_PERMISSION_DECISION_DENY;
    if (decisions.contains(llm::AGENT_PERMISSION_DECISION_ASK))
        return llm::AGENT_PERMISSION_DECISION_ASK;
    return llm::AGENT_PERMISSION_DECISION_ALLOW;
}

llm::AgentPermissionDecision leastRestrictive(const QList<llm::AgentPermissionDecision>& decisions)
{
    // The mirror order: DENY, ASK, DENY gives ASK, and an empty list gives DENY.
    if (decisions.contains(llm::AGENT_PERMISSION_DECISION_ALLOW))
        return llm::AGENT_PERMISSION_DECISION_ALLOW;
    if (decisions.contains(llm::AGENT_PERMISSION_DECISION_ASK))
        return llm::AGENT_PERMISSION_DECISION_ASK;
    return llm::AGENT_PERMISSION_DECISION_DENY;
}

QString speechCapabilitySummary(const SpeechDecisions& decisions)
{
    return joinedParts({tolvane::tr(QStringLiteral("llm.permission_profile.speech_capabilities"), QStringLiteral("语音能力")),
                        joinedParts({QStringLiteral("ASR"), decisionLabel(decisions.asr)}, QStringLiteral(" ")),
                        joinedParts({QStringLiteral("TTS"), decisionLabel(decisions.tts)}, QStringLiteral(" "))},
                       QStringLiteral(" · "));
}

} // namespace tolvane
