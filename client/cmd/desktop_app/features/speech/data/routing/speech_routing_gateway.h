#pragma once

// How the speech routing settings reach the node agent: the policy (read, replace) and the
// installed plug-ins that can serve a capability. SpeechRoutingGrpcService and
// SpeechPluginGrpcCatalog are the real ones; tests script their own.

#include "brivanta/facade/speech/speech_routing.pb.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <vector>

namespace tolvane {

struct SpeechPluginOption {
    QString id;
    QString label;
    bool operator==(const SpeechPluginOption&) const = default;
};

class SpeechRoutingGateway {
public:
    virtual ~SpeechRoutingGateway() = default;
    virtual QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> getPolicy() = 0;
    // Replaces the capabilities of `policy` (its version is the expected one, its permission
    // profile is sent as it is); the stored policy with its new version.
    virtual QCoro::Task<brivanta::facade::speech::SpeechRoutingPolicy> putPolicy(
        brivanta::facade::speech::SpeechRoutingPolicy policy,
        std::vector<brivanta::facade::speech::SpeechCapabilityRoutingPolicy> capabilities) = 0;
};

class SpeechPluginCatalog {
public:
    virtual ~SpeechPluginCatalog() = default;
    virtual QCoro::Task<QList<SpeechPluginOption>> listPlugins(brivanta::facade::speech::SpeechCapability capability) = 0;
};

// The Put for a change of `policy`: a fresh request id, the policy's version as the expected one,
// the capabilities in the given order and the policy's permission profile; nothing else.
brivanta::facade::speech::PutSpeechRoutingPolicyRequest speechRoutingPutRequest(
    const brivanta::facade::speech::SpeechRoutingPolicy& policy,
    std::vector<brivanta::facade::speech::SpeechCapabilityRoutingPolicy> capabilities, std::string requestId);

} // namespace tolvane
