/*
 * Keeps space policies and P2P endpoints in memory so that the fake services answer like a node
 * with settings. The scripted lambdas share one PolicyStore, and each locks its mutex for the
 * length of the call. Reads fall back to default policies for spaces that were never saved, and
 * writes change what later reads return. The store begins with one relay endpoint and is created
 * anew each time an agent is scripted, so agents do not share settings.
 */
#include "testing/fake_lan/sample_lan.h"

#include <map>
#include <memory>
#include <mutex>

namespace tolvane::test {

namespace {

// What the demo node agent keeps: one pair of policies per space and a list of endpoints.
struct PolicyStore {
    // Guards the fields below. A synchronous gRPC server may run handlers on several threads at
    // once, so a script must hold it while reading or writing them.
    std::mutex mutex;
    // Holds only spaces that have been saved; a missing key means the defaults apply.
    std::map<std::string, ls::P2PSpacePolicy> p2p;
    std::map<std::string, ls::SpacePolicy> capabilities;
    std::vector<ls::P2PEndpoint> endpoints;
    // Number for the next generated endpoint id. It only goes up, so deleting an endpoint does not
    // free its number for reuse.
    int nextId = 1;
};

// Publishing is on and remote access is left unset. It is also the base on which a saved policy is
// built.
ls::P2PSpacePolicy defaultP2P(const std::string& space)
{
    ls::P2PSpacePolicy policy;
    policy.set_space_id(space);
    policy.set_publish_enabled(true);
    return policy;
}

// Turns on the listed capabilities, so a space that was never configured appears with them
// allowed.
ls::SpacePolicy defaultCapabilities(const std::string& space)
{
    ls::SpacePolicy policy;
    policy.set_space_id(space);
    policy.set_lan_enabled(true);
    policy.set_p2p_enabled(true);
    policy.set_file_share_enabled(true);
    policy.set_compute_share_enabled(true);
    policy.set_kb_search_enabled(true);
    return policy;
}

} // namespace

// Builds a relay endpoint whose source, server or local, follows the flag. Priority and weight are
// equal for each one, so they do not favour a sample.
ls::P2PEndpoint sampleRelayEndpoint(const std::string& id, const std::string& address, bool server, bool enabled)
{
    ls::P2PEndpoint endpoint;
    endpoint.set_id(id);
    endpoint.set_type(ls::P2P_ENDPOINT_TYPE_RELAY);
    endpoint.set_source(server ? ls::P2P_ENDPOINT_SOURCE_SERVER : ls::P2P_ENDPOINT_SOURCE_LOCAL);
    endpoint.set_multiaddr(address);
    endpoint.set_enabled(enabled);
    endpoint.set_priority(100);
    endpoint.set_weight(100);
    return endpoint;
}

void scriptSampleLanPolicies(SampleLanAgent& lan)
{
    // Each lambda holds a shared pointer to the store, which keeps it alive after this function
    // returns and for as long as a script remains.
    auto store = std::make_shared<PolicyStore>();
    store->endpoints.push_back(sampleRelayEndpoint(
        "relay-server-1", "/ip4/203.0.113.10/tcp/4001/p2p/12D3KooWRelayDemoServer", true, true));
    lan.p2pPolicy.getP2PSpacePolicy.answerWith(
        [store](const ls::GetP2PSpacePolicyRequest& request, ls::GetP2PSpacePolicyResponse* reply) {
            std::lock_guard lock(store->mutex);
            // Looks up with find, since operator[] would add an empty policy for the space and
            // hide the default from later reads.
            auto found = store->p2p.find(request.space_id());
            *reply->mutable_policy() = found != store->p2p.end() ? found->second : defaultP2P(request.space_id());
            reply->set_success(true);
            return grpc::Status::OK;
        });
    lan.p2pPolicy.setP2PSpacePolicy.answerWith(
        [store](const ls::SetP2PSpacePolicyRequest& request, ls::SetP2PSpacePolicyResponse* reply) {
            std::lock_guard lock(store->mutex);
            // Starts from the defaults and not from the saved policy, so both flags come from the
            // request each time. A flag the caller leaves out is stored as its unset value.
            ls::P2PSpacePolicy policy = defaultP2P(request.space_id());
            policy.set_publish_enabled(request.publish_enabled());
            policy.set_remote_access_enabled(request.remote_access_enabled());
            store->p2p[request.space_id()] = policy;
            *reply->mutable_policy() = policy;
            reply->set_success(true);
            return grpc::Status::OK;
        });
    lan.spacePolicy.getSpacePolicy.answerWith(
        [store](const ls::GetSpacePolicyRequest& request, ls::GetSpacePolicyResponse* reply) {
            std::lock_guard lock(store->mutex);
            auto found = store->capabilities.find(request.space_id());
            *reply->mutable_policy() =
                found != store->capabilities.end() ? found->second : defaultCapabilities(request.space_id());
            reply->set_success(true);
            return grpc::Status::OK;
        });
    lan.spacePolicy.setSpacePolicy.answerWith(
        [store](const ls::SetSpacePolicyRequest& request, ls::SetSpacePolicyResponse* reply) {
            std::lock_guard lock(store->mutex);
            // Replaces the whole policy under the space id found inside it. Fields missing from
            // the request are not merged from the earlier one.
            store->capabilities[request.policy().space_id()] = request.policy();
            *reply->mutable_policy() = request.policy();
            reply->set_success(true);
            return grpc::Status::OK;
        });
    lan.endpoints.listP2PEndpoints.answerWith(
        [store](const ls::ListP2PEndpointsRequest& request, ls::ListP2PEndpointsResponse* reply) {
            std::lock_guard lock(store->mutex);
            for (const auto& endpoint : store->endpoints) {
                // An unspecified type matches each endpoint. The enabled test comes on top: a
                // disabled relay is listed only when include_disabled is set, even if its type
                // matches.
                const bool typeMatches = request.type() == ls::P2P_ENDPOINT_TYPE_UNSPECIFIED || endpoint.type() == request.type();
                if (typeMatches && (endpoint.enabled() || request.include_disabled()))
                    *reply->add_endpoints() = endpoint;
            }
            reply->set_success(true);
            return grpc::Status::OK;
        });
    lan.endpoints.upsertP2PEndpoint.answerWith(
        [store](const ls::UpsertP2PEndpointRequest& request, ls::UpsertP2PEndpointResponse* reply) {
            std::lock_guard lock(store->mutex);
            // A multiaddr begins with a slash, so a plain host and port is refused, as is an empty
            // string. The check comes before the id is generated, so a refused request changes
            // nothing and uses up no number.
            if (request.multiaddr().rfind("/", 0) != 0) {
                reply->set_success(false);
                reply->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_REQUEST);
                return grpc::Status::OK;
            }
            ls::P2PEndpoint endpoint;
            // Without an id the request creates an endpoint, the first being "relay-local-1". With
            // an id it replaces the endpoint of that id, or adds it if there is none.
            endpoint.set_id(request.id().empty() ? "relay-local-" + std::to_string(store->nextId++) : request.id());
            endpoint.set_type(request.type());
            endpoint.set_source(request.source());
            endpoint.set_label(request.label());
            endpoint.set_multiaddr(request.multiaddr());
            endpoint.set_enabled(request.enabled());
            endpoint.set_priority(request.priority());
            endpoint.set_weight(request.weight());
            bool replaced = false;
            for (auto& kept : store->endpoints) {
                if (kept.id() == endpoint.id()) {
                    // Overwrites in place, which keeps the endpoint's position in the list. The
                    // request's fields replace the old ones entirely.
                    kept = endpoint;
                    replaced = true;
                }
            }
            if (!replaced)
                store->endpoints.push_back(endpoint);
            *reply->mutable_endpoint() = endpoint;
            reply->set_success(true);
            return grpc::Status::OK;
        });
    lan.endpoints.deleteP2PEndpoint.answerWith(
        [store](const ls::DeleteP2PEndpointRequest& request, ls::DeleteP2PEndpointResponse* reply) {
            std::lock_guard lock(store->mutex);
            // Removing an id that is not in the list erases nothing and still succeeds, so a
            // repeated delete gives the same reply.
            std::erase_if(store->endpoints, [&](const ls::P2PEndpoint& e) { return e.id() == request.id(); });
            reply->set_success(true);
            return grpc::Status::OK;
        });
    lan.endpoints.setP2PEndpointEnabled.answerWith(
        [store](const ls::SetP2PEndpointEnabledRequest& request, ls::SetP2PEndpointEnabledResponse* reply) {
            std::lock_guard lock(store->mutex);
            // Changes only the flag on the stored endpoint. A disabled one stays in the store with
            // its address and can be enabled again.
            for (auto& kept : store->endpoints) {
                if (kept.id() == request.id())
                    kept.set_enabled(request.enabled());
            }
            reply->set_success(true);
            return grpc::Status::OK;
        });
}

} // namespace tolvane::test
