/*
 * Converts a conflict listing from the outside in: the page converts its summaries, and each
 * summary its time and its candidates. In the other direction, a user's decision is sent as an
 * action and a reduced candidate. An exception from a time conversion is not caught here, so it
 * ends the conversion of the page.
 */
#include "features/knowledge/domain/analysis_result_conflict_converters.h"

#include "core/services/wire_record_list.h"

#include <limits>
#include <stdexcept>

namespace tolvane {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Zero or negative gives the epoch itself.
QDateTime dateTimeFromUnixSeconds(qint64 seconds)
{
    if (seconds <= 0)
        return QDateTime::fromMSecsSinceEpoch(0);
    // Tested by division before the multiplication below, which would otherwise overflow a signed
    // integer. The limit is 9223372036854775 seconds; one more, times 1000, no longer fits in 64
    // bits.
    if (seconds > std::numeric_limits<qint64>::max() / 1000)
        throw std::out_of_range("conflict time out of range");
    QDateTime time = QDateTime::fromMSecsSinceEpoch(seconds * 1000);
    if (!time.isValid())
        throw std::out_of_range("conflict time out of range");
    return time;
}

} // namespace

AnalysisResultConflictCandidate convertToAnalysisResultConflictCandidate(const kb::AnalysisResultConflictCandidate& m)
{
    // Filled by position in the struct's field order. Apart from the confidence all values are
    // strings, so a new or moved field in the struct must be matched here by hand.
    return {text(m.result_sha()), text(m.source_channel()), text(m.producer_node_id()), text(m.producer_peer_id()),
        text(m.engine()), text(m.provider()), text(m.model_id()), text(m.model_name()), m.confidence(),
        text(m.status()), text(m.reason())};
}

AnalysisResultConflictSummary convertToAnalysisResultConflictSummary(const kb::AnalysisResultConflictSummary& m)
{
    // The candidates start empty and are filled by the next statement.
    AnalysisResultConflictSummary summary{text(m.result_key()), text(m.content_hash()), text(m.schema_version()),
        m.distinct_sha_count(), dateTimeFromUnixSeconds(m.last_seen_at()), {}};
    summary.candidates = wireRecordList<std::vector>(m.candidates(), convertToAnalysisResultConflictCandidate);
    return summary;
}

AnalysisResultConflictPage convertToAnalysisResultConflictPage(const kb::ListAnalysisResultConflictsResponse& reply)
{
    AnalysisResultConflictPage page;
    page.totalCount = reply.total_count();
    page.conflicts = wireRecordList<std::vector>(reply.conflicts(), convertToAnalysisResultConflictSummary);
    return page;
}

kb::AnalysisResultConflictCandidateAction toProtoConflictAction(AnalysisResultConflictCandidateAction action)
{
    // There is no default, so compilers can warn about an action that lacks a case. The return
    // after the switch serves only values outside the enum, and picks the action that neither
    // accepts nor rejects.
    switch (action) {
    case AnalysisResultConflictCandidateAction::accept: return kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_ACCEPT;
    case AnalysisResultConflictCandidateAction::reject: return kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_REJECT;
    case AnalysisResultConflictCandidateAction::keepConflict:
        return kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_KEEP_CONFLICT;
    }
    return kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_KEEP_CONFLICT;
}

kb::AnalysisResultConflictCandidate toProtoConflictCandidate(const AnalysisResultConflictCandidate& candidate)
{
    // Only the result hash, channel and the two producer ids are set. Engine, model, confidence,
    // status and reason stay at their protocol defaults, so this message does not convert back to
    // the full record.
    kb::AnalysisResultConflictCandidate message;
    message.set_result_sha(candidate.resultSha.toStdString());
    message.set_source_channel(candidate.sourceChannel.toStdString());
    message.set_producer_node_id(candidate.producerNodeId.toStdString());
    message.set_producer_peer_id(candidate.producerPeerId.toStdString());
    return message;
}

} // namespace tolvane
