#pragma once

// Task events and replies for tests and the demo, built in one line each.
//
//   auto lan = taskEvent(snapshot("t1", tm::TASK_CATEGORY_LAN_DOWNLOAD, tm::TASK_STATUS_PROCESSING, 40));
//   *lan.mutable_lan_transfer() = lanDetail("peer-1", "Alice", 2 << 20);
//   service.subscribeTaskEvents.push(StreamScript<tm::TaskEvent>().message(lan).end(unavailable));
//   service.cancelTask.pushSuccess(refused<tm::CancelUnifiedTaskResponse>(/*withError=*/false));

#include "brivanta/facade/task_monitor/unified_task.pb.h"

#include <cstdint>
#include <string>

namespace tolvane::test {

namespace tm = brivanta::facade::task_monitor;

tm::TaskSnapshot snapshot(const std::string& id, tm::TaskCategory category, tm::TaskStatus status,
    float progress = 0, const std::string& parentId = {}, std::int64_t createdSeconds = 0);
tm::TaskEvent taskEvent(const tm::TaskSnapshot& task, tm::TaskEventType type = tm::TASK_EVENT_SNAPSHOT);
tm::TaskEvent resyncEvent();
tm::LanTransferDetail lanDetail(const std::string& peerId, const std::string& peerName, std::int64_t speed);
tm::KnowledgeBaseDetail knowledgeBaseDetail(const std::string& name, int embedded, int total);

// A reply of a task command with `success` false, with or without an error record.
template <class Response>
Response refused(bool withError)
{
    Response response;
    response.set_success(false);
    if (withError) {
        response.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
        response.mutable_error()->set_message("task refused");
    }
    return response;
}

template <class Response>
Response accepted()
{
    Response response;
    response.set_success(true);
    return response;
}

} // namespace tolvane::test
