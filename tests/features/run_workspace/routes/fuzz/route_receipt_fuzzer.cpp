// A route receipt as the node agent sends it. The first byte chooses how the rest is used: even,
// as received (so the seals must hold as they are); odd, decoded, bound to the asked authority and
// sealed anew, so the bytes reach the checks behind the seals. Either way the mapping refuses
// with a protocol violation or gives a view of the asked run; nothing else escapes it.
#include "features/run_workspace/routes/domain/map_execution_route_receipt.h"
#include "fuzz_check.h"
#include "testing/fake_llm/route_receipt_sealer.h"

#include "brivanta/facade/route/route.pb.h"

#include <cstdint>

namespace {

using namespace tolvane;

const ExecutionRouteAuthority& authority()
{
    static const ExecutionRouteAuthority asked{{QStringLiteral("golden-profile"), 5}, QStringLiteral("golden-space"),
                                               11, QStringLiteral("project-g"), QStringLiteral("thread-g"),
                                               QStringLiteral("golden-run")};
    return asked;
}

void map(QByteArrayView wire)
{
    try {
        const ExecutionRouteReceiptView view = mapExecutionRouteReceipt(wire, authority());
        TOLVANE_FUZZ_CHECK(view.runId == authority().runId, "a receipt of another run shown");
        TOLVANE_FUZZ_CHECK(view.revision > 0, "a receipt shown without a revision");
        TOLVANE_FUZZ_CHECK(view.receiptSha256Hex.size() == 64 && view.wireSha256Hex.size() == 64,
                           "a receipt shown without its digests");
    } catch (const ExecutionRouteFailure& failure) {
        TOLVANE_FUZZ_CHECK(failure.code() == ExecutionRouteFailureCode::protocolViolation,
                           "a receipt refused for another reason than its form");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QByteArrayView wire(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    if ((data[0] & 1) == 0) {
        map(wire);
        return 0;
    }
    brivanta::facade::route::ExecutionRouteReceipt receipt;
    if (!receipt.ParseFromArray(wire.data(), static_cast<int>(wire.size()))) {
        return 0;
    }
    auto* decision = receipt.mutable_decision();
    decision->mutable_operation()->set_run_id(authority().runId.toStdString());
    auto* snapshot = decision->mutable_authority();
    snapshot->set_profile_id(authority().identityScope.profileId.toStdString());
    snapshot->set_profile_generation(static_cast<uint64_t>(authority().identityScope.profileGeneration));
    snapshot->set_space_id(authority().spaceId.toStdString());
    snapshot->set_space_revision(static_cast<uint64_t>(authority().spaceRevision));
    test::sealRouteReceipt(receipt);
    const std::string resealed = receipt.SerializeAsString();
    map(QByteArrayView(resealed.data(), static_cast<qsizetype>(resealed.size())));
    return 0;
}
