#pragma once

// The refresh of an instance tab whose overview comes from two lists of the worker, asked for one
// after the other: a failed call ends the refresh with that call's status, a missing client (the
// worker is not running) with neither snapshot nor failure.
//
//   return refreshFromTwoCalls(client, owner, &TTSServiceClient::getModels, &TTSServiceClient::getVoices,
//       [](const auto& models, const auto& voices) { return snapshotOf(models, voices); });

#include "features/plugin_settings/frame/polled_instance_tab.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <utility>

namespace tolvane {

template <typename Client, typename FirstCall, typename SecondCall, typename MakeSnapshot>
QCoro::Task<InstanceOutcome> refreshFromTwoCalls(std::shared_ptr<const Client> client, QObject* owner, FirstCall first,
    SecondCall second, MakeSnapshot makeSnapshot)
{
    InstanceOutcome outcome;
    if (!client) {
        co_return outcome;
    }
    auto firstCall = ((*client).*first)({}, owner);
    const auto firstAnswer = co_await std::move(firstCall);
    if (!firstAnswer.ok()) {
        outcome.failure = firstAnswer.status;
        co_return outcome;
    }
    auto secondCall = ((*client).*second)({}, owner);
    const auto secondAnswer = co_await std::move(secondCall);
    if (!secondAnswer.ok()) {
        outcome.failure = secondAnswer.status;
        co_return outcome;
    }
    outcome.snapshot = makeSnapshot(firstAnswer.response, secondAnswer.response);
    co_return outcome;
}

} // namespace tolvane
