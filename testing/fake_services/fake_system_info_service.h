#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/system_info/system_info.grpc.pb.h"

namespace tolvane::test {

// SystemInfoService: every method scripted per test (`GetSystemInfoReplies.push(...)`,
// `WatchSystemInfoScripts.push(StreamScript<...>().message(...).stayOpen())`).
class FakeSystemInfoService final : public brivanta::facade::system_info::SystemInfoService::Service {
    TOLVANE_FAKE_UNARY(GetSystemInfo, brivanta::facade::system_info::GetSystemInfoRequest,
        brivanta::facade::system_info::SystemInfoResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchSystemInfo, brivanta::facade::system_info::WatchSystemInfoRequest,
        brivanta::facade::system_info::SystemInfoResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchResourceUsage, brivanta::facade::system_info::WatchSystemInfoRequest,
        brivanta::facade::system_info::ResourceUsage)
    TOLVANE_FAKE_UNARY(GetReadinessSummary, brivanta::facade::system_info::GetReadinessSummaryRequest,
        brivanta::facade::system_info::ReadinessSummary)
    TOLVANE_FAKE_UNARY(GenerateDiagnosticBundle, brivanta::facade::system_info::GenerateDiagnosticBundleRequest,
        brivanta::facade::system_info::GenerateDiagnosticBundleResponse)
};

} // namespace tolvane::test
