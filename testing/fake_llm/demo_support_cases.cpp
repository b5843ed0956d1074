#include "testing/fake_llm/demo_support_cases.h"

#include <google/protobuf/util/time_util.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace tolvane::test {

namespace {

namespace common = brivanta::client::common;
using google::protobuf::util::TimeUtil;

constexpr std::size_t kPreviewLength = 120;
constexpr int kDefaultPageSize = 20;

struct StoredCase {
    support::SupportCase summary;
    std::string content;
};

struct CaseStore {
    std::mutex mutex;
    std::vector<StoredCase> cases;  // oldest first
    std::map<std::string, std::string> byOperation;

    StoredCase* find(const std::string& id)
    {
        const auto found = std::find_if(cases.begin(), cases.end(), [&](const StoredCase& c) { return c.summary.case_id() == id; });
        return found == cases.end() ? nullptr : &*found;
    }

    // The case of `operation`, made by `make` the first time.
    support::SupportCase submit(const std::string& operation, const std::function<StoredCase()>& make)
    {
        if (!operation.empty()) {
            const auto known = byOperation.find(operation);
            if (known != byOperation.end())
                return find(known->second)->summary;
        }
        StoredCase made = make();
        made.summary.set_case_id("case-" + std::to_string(cases.size() + 1));
        made.summary.set_status(support::SUPPORT_CASE_STATUS_SUBMITTED);
        made.summary.set_status_revision(1);
        made.summary.set_delivery_role(support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER);
        *made.summary.mutable_created_at() = TimeUtil::GetCurrentTime();
        *made.summary.mutable_updated_at() = made.summary.created_at();
        made.summary.set_content_preview(made.content.substr(0, kPreviewLength));
        if (!operation.empty())
            byOperation[operation] = made.summary.case_id();
        cases.push_back(made);
        return made.summary;
    }
};

void missing(common::Error* error, const char* what)
{
    error->set_code(common::ERROR_CODE_MISSING_FIELD);
    error->set_message(what);
}

} // namespace

void serveDemoSupportCases(FakeSupportService& support)
{
    auto store = std::make_shared<CaseStore>();
    support.submitAppFeedback.answerWith([store](const support::SubmitAppFeedbackRequest& request,
                                             support::SubmitAppFeedbackResponse* reply) {
        if (request.content().empty()) {
            missing(reply->mutable_error(), "the feedback has no content");
            return grpc::Status::OK;
        }
        std::lock_guard lock(store->mutex);
        *reply->mutable_support_case() = store->submit(request.client_operation_id(), [&] {
            StoredCase made;
            made.summary.set_kind(support::SUPPORT_CASE_KIND_APP_FEEDBACK);
            made.summary.set_subject(request.subject());
            made.summary.set_feedback_category(request.category());
            *made.summary.mutable_diagnostic_operation() = request.diagnostic_operation();
            made.summary.set_has_search_quality_diagnostic(request.search_quality_diagnostics_authorized());
            made.content = request.content();
            return made;
        });
        return grpc::Status::OK;
    });
    support.submitFileReport.answerWith([store](const support::SubmitFileReportRequest& request,
                                            support::SubmitFileReportResponse* reply) {
        if (request.source_case() == support::SubmitFileReportRequest::SOURCE_NOT_SET) {
            missing(reply->mutable_error(), "the report names no received file");
            return grpc::Status::OK;
        }
        std::lock_guard lock(store->mutex);
        *reply->mutable_support_case() = store->submit(request.client_operation_id(), [&] {
            StoredCase made;
            made.summary.set_kind(support::SUPPORT_CASE_KIND_FILE_REPORT);
            made.summary.set_file_report_reason(request.reason());
            if (request.has_p2p()) {
                made.summary.set_file_report_source_kind(support::FILE_REPORT_SOURCE_KIND_P2P);
                made.summary.set_transfer_id(request.p2p().transfer_id());
                made.summary.mutable_file_report_target()->set_provider_peer_id(request.p2p().provider_peer_id());
            } else {
                made.summary.set_file_report_source_kind(support::FILE_REPORT_SOURCE_KIND_LAN);
            }
            made.content = request.details();
            return made;
        });
        return grpc::Status::OK;
    });
    support.listSupportCases.answerWith([store](const support::ListSupportCasesRequest& request,
                                            support::ListSupportCasesResponse* reply) {
        std::lock_guard lock(store->mutex);
        std::vector<const support::SupportCase*> matching;
        for (auto c = store->cases.rbegin(); c != store->cases.rend(); ++c) {
            const bool role = request.delivery_role() == support::SUPPORT_CASE_DELIVERY_ROLE_UNSPECIFIED
                || request.delivery_role() == c->summary.delivery_role();
            const bool kind = request.kind_filters().empty()
                || std::find(request.kind_filters().begin(), request.kind_filters().end(), c->summary.kind())
                    != request.kind_filters().end();
            if (role && kind)
                matching.push_back(&c->summary);
        }
        const std::size_t first = request.page_token().empty() ? 0 : std::stoul("0" + request.page_token());
        const std::size_t size = request.page_size() > 0 ? std::size_t(request.page_size()) : kDefaultPageSize;
        for (std::size_t i = first; i < matching.size() && i < first + size; ++i)
            *reply->add_support_cases() = *matching[i];
        reply->set_has_more(first + size < matching.size());
        if (reply->has_more())
            reply->set_next_page_token(std::to_string(first + size));
        return grpc::Status::OK;
    });
    support.getSupportCase.answerWith([store](const support::GetSupportCaseRequest& request,
                                          support::GetSupportCaseResponse* reply) {
        std::lock_guard lock(store->mutex);
        const StoredCase* found = store->find(request.case_id());
        reply->set_found(found != nullptr);
        if (found) {
            *reply->mutable_support_case() = found->summary;
            reply->set_content(found->content);
        }
        return grpc::Status::OK;
    });
    support.acknowledgeSupportCase.answerWith([store](const support::AcknowledgeSupportCaseRequest& request,
                                                  support::AcknowledgeSupportCaseResponse* reply) {
        std::lock_guard lock(store->mutex);
        StoredCase* found = store->find(request.case_id());
        if (!found) {
            reply->mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
            reply->mutable_error()->set_message("no such support case");
            return grpc::Status::OK;
        }
        // Only the revision the user saw is acknowledged; a newer status stays unread.
        if (request.status_revision() != found->summary.status_revision()) {
            reply->mutable_error()->set_code(common::ERROR_CODE_CONFLICT);
            reply->mutable_error()->set_message("the case changed since it was read");
            return grpc::Status::OK;
        }
        found->summary.set_acknowledged(true);
        *found->summary.mutable_acknowledged_at() = TimeUtil::GetCurrentTime();
        reply->set_success(true);
        reply->set_acknowledged_revision(found->summary.status_revision());
        *reply->mutable_acknowledged_at() = found->summary.acknowledged_at();
        return grpc::Status::OK;
    });
}

} // namespace tolvane::test
