#pragma once

// How the permission profile dialog names and describes a profile: the key that tells one
// reference from another, and the line on what a profile allows for speech input and output.
//
//   if (permissionProfileRefKey(chosen) != permissionProfileRefKey(current)) ...
//   subtitle += speechCapabilitySummary(speechDecisionsFromRules(profile.rules()));

#include "brivanta/facade/llm/permissions.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <QList>
#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

using PermissionRules = google::protobuf::RepeatedPtrField<llm::AgentPermissionRule>;

struct SpeechDecisions {
    llm::AgentPermissionDecision asr = llm::AGENT_PERMISSION_DECISION_DENY;
    llm::AgentPermissionDecision tts = llm::AGENT_PERMISSION_DECISION_DENY;
    bool operator==(const SpeechDecisions&) const = default;
};

// "configured:<id>" for a configured profile, else "built_in:<enum value>".
QString permissionProfileRefKey(const llm::AgentPermissionProfileRef& ref);
llm::AgentPermissionProfileRef builtInProfileRef(llm::AgentBuiltInPermissionProfile profile);

SpeechDecisions speechDecisionsOfBuiltIn(llm::AgentBuiltInPermissionProfile profile);
SpeechDecisions speechDecisionsFromRules(const PermissionRules& rules);

// The decision of the last rule whose access passes `test`; DENY when none does.
llm::AgentPermissionDecision matchingDecision(const PermissionRules& rules,
    bool (*test)(const llm::AgentResourceAccess& access));
// An unspecified decision counts as ALLOW here ...
llm::AgentPermissionDecision mostRestrictive(const QList<llm::AgentPermissionDecision>& decisions);
// ... and as DENY here.
llm::AgentPermissionDecision leastRestrictive(const QList<llm::AgentPermissionDecision>& decisions);

QString speechCapabilitySummary(const SpeechDecisions& decisions);

} // namespace tolvane
