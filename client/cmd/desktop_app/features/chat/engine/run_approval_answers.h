#pragma once

// The user's answers to an approval's questions, and the canonical text of a resolution: the
// same decision with the same answers (in any order, a secret counted only as "protected")
// always gives the same text, so resending a resolution repeats its request id.
//
//   std::vector<RunApprovalAnswerInput> answers{{"q1", RunSelectionsInputValue{{"b", "a"}}}};
//   QString text = runApprovalCanonicalText("approval-1", RunApprovalDecision::answer, answers);

#include "features/chat/domain/run_approval.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RunTextInputValue {
    std::string text;
};
// Kept out of the canonical text.
struct RunSecretInputValue {
    std::string text;
};
struct RunNumberInputValue {
    double value = 0;
};
struct RunIntegerInputValue {
    std::int64_t value = 0;
};
struct RunBooleanInputValue {
    bool value = false;
};
struct RunSelectionsInputValue {
    std::vector<std::string> selections;
};
// A free-text answer to a question that declares no typed input.
struct RunLegacyTextInputValue {
    std::string text;
};

using RunApprovalInputValue = std::variant<RunTextInputValue, RunSecretInputValue, RunNumberInputValue,
    RunIntegerInputValue, RunBooleanInputValue, RunSelectionsInputValue, RunLegacyTextInputValue>;

struct RunApprovalAnswerInput {
    std::string questionId;
    RunApprovalInputValue value;
};

llm::RunApprovalDecision toWireDecision(RunApprovalDecision decision);

// Sorted by question id (UTF-16 order); a question answered twice keeps both, side by side.
std::vector<RunApprovalAnswerInput> sortedByQuestion(std::vector<RunApprovalAnswerInput> answers);

// `answers` sorted as by sortedByQuestion.
QString runApprovalCanonicalText(const std::string& approvalId, RunApprovalDecision decision,
    const std::vector<RunApprovalAnswerInput>& answers);

llm::RunApprovalAnswer runApprovalAnswerToProto(const RunApprovalAnswerInput& answer);

} // namespace tolvane
