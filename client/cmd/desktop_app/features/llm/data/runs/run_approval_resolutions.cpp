/*
 * Turns a user's decision on an approval into a request whose id depends on the content of the
 * decision. build() checks the decision, sorts the answers, digests them and asks the memo for the
 * id that belongs to the digest. A second class tells whether a run-wide approval applies to a
 * given ask, using the shared approval rules.
 */
#include "features/llm/data/runs/run_approval_resolutions.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_approval_rules.h"
#include "features/llm/data/runs/run_start_requests.h"

#include <QCryptographicHash>
#include <QString>

#include <algorithm>

namespace tolvane {

namespace {

bool isSecretQuestion(const llm::RunApproval& approval, const std::string& questionId)
{
    for (const auto& question : approval.questions()) {
        if (question.question_id() == questionId)
            return question.is_secret() || question.input_kind() == llm::USER_INPUT_KIND_SECRET;
    }
    // An answer to a question the approval does not list counts as not secret and is digested with
    // its contents.
    return false;
}

// A digest of what makes two resolutions the same; a secret answer enters only as "secret".
QByteArray resolutionKey(const llm::RunApproval& approval, llm::RunApprovalDecision decision,
    const std::vector<llm::RunApprovalAnswer>& answers)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each field is preceded by its length, so neighbours cannot run together: "ab", "c" and "a",
    // "bc" give different digests.
    auto addField = [&hash](const std::string& bytes) {
        const auto size = static_cast<quint64>(bytes.size());
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    };
    addField(approval.approval_id());
    addField(std::to_string(decision));
    for (const auto& answer : answers) {
        addField(answer.question_id());
        if (isSecretQuestion(approval, answer.question_id())) {
            addField("secret");
            continue;
        }
        std::string encoded;
        answer.SerializeToString(&encoded);
        addField(encoded);
    }
    return hash.result();
}

} // namespace

llm::ResolveRunApprovalRequest RunApprovalResolutions::build(const llm::RunApproval& approval,
    llm::RunApprovalDecision decision, std::vector<llm::RunApprovalAnswer> answers)
{
    switch (decision) {
    case llm::RUN_APPROVAL_DECISION_APPROVE:
    case llm::RUN_APPROVAL_DECISION_REJECT:
    case llm::RUN_APPROVAL_DECISION_CANCEL:
        if (!answers.empty())
            throw LlmRequestError("answers sent without an answer decision");
        break;
    case llm::RUN_APPROVAL_DECISION_ANSWER:
        break;
    default:
        throw LlmRequestError("approval decision is not one the app sends");
    }
    // Sorting comes before the digest, so the same answers given in another order reuse the id.
    // UTF-16 order differs from byte order in places: U+1F600 starts with D83D and sorts before
    // U+FF5E, while in UTF-8 it sorts after.
    std::sort(answers.begin(), answers.end(),
        [](const auto& a, const auto& b) {
            // Ascending UTF-16 code units, as the node agent compares them.
            return QString::fromStdString(a.question_id()) < QString::fromStdString(b.question_id());
        });

    // Must be taken before the loop below moves the answers out.
    const QByteArray key = resolutionKey(approval, decision, answers);

    llm::ResolveRunApprovalRequest request;
    request.set_approval_id(approval.approval_id());
    request.set_project_id(approval.project_id());
    request.set_run_id(approval.run_id());
    request.set_decision(decision);
    for (auto& answer : answers)
        *request.add_answers() = std::move(answer);
    request.set_note("");
    request.set_request_id(requestIdByResolution_.idFor(key));
    return request;
}

bool RunWideApprovals::covers(const llm::RunApproval& approval) const
{
    // All conditions must hold, so an ask lacking its evidence still goes to the user even when
    // its run is approved as a whole.
    return runs_.count(approval.run_id()) > 0 && approval.status() == llm::RUN_APPROVAL_STATUS_PENDING
        && RunApprovalRules::isActionType(approval.type()) && RunApprovalRules::isBound(approval)
        && !RunApprovalRules::asksManagedComputeEgress(approval);
}

} // namespace tolvane
