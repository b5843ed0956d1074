#pragma once

// The translation plans a recording needs: the live subtitles' plan at start, the
// post-processing's plan at stop (the live request's copy, for the same account and space), and a
// fresh plan for a restart. Each goes through the gated operation of its entry, so a plan that asks
// for the user's acceptance waits for the consent dialog of that entry's panel.
//
//   MeetingTranslationPlans plans(scope);
//   auto live = co_await plans.prepareLive(meetingId, bilingual, language);   // none without bilingual

#include "features/translation/domain/models/frozen_translation.h"

#include "brivanta/facade/meeting/meeting_postprocess.pb.h"
#include "brivanta/facade/translation/plan.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

class ProviderContainer;

class MeetingTranslationPlans {
public:
    using OwnedPlan = Frozen<brivanta::facade::translation::TranslationOwnedPlan>;
    using Request = brivanta::facade::translation::PrepareTranslationRequest;

    explicit MeetingTranslationPlans(ProviderContainer& scope) : scope_(scope) {}
    virtual ~MeetingTranslationPlans() = default;

    // Clears the live request first; none without bilingual subtitles.
    virtual QCoro::Task<std::optional<OwnedPlan>> prepareLive(QString meetingId, bool bilingual, QString language);
    // None when the recording had no live translation; a changed account or space fails (scope).
    virtual QCoro::Task<std::optional<OwnedPlan>> preparePostprocess(QString meetingId);
    virtual QCoro::Task<OwnedPlan> prepareRestart(brivanta::facade::meeting::MeetingPostprocessSnapshot snapshot);

    // Whether a plan was made for the account and space in force now.
    virtual bool isCurrentScope(const brivanta::facade::translation::TranslationOwnedPlan& plan) const;
    // The live request's target language, "" without one.
    std::string liveTargetLanguage() const;
    const Frozen<Request>& liveRequest() const { return liveRequest_; }

protected:
    ProviderContainer& scope_;
    Frozen<Request> liveRequest_;
};

} // namespace tolvane
