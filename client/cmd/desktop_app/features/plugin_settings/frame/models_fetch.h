#pragma once

// The model list of a plug-in's debug tab, asked for with the tab as the call's owner (a closed tab
// ends the call and nothing after the await runs). A failed call, or a reply that carries an error
// (with a public text or without one), is logged under the tab's tag and leaves the list as it was:
// a reply that says it failed is never read as a list.
//
//   co_await fetchModelsInto(client, this, models_, kLog);
//   loadingModels_ = false;

#include "core/log/log_error.h"
#include "core/log/safe_developer_log.h"
#include "core/services/error_record.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>
#include <utility>

namespace tolvane {

template <typename Client, typename Models>
QCoro::Task<void> fetchModelsInto(std::shared_ptr<const Client> client, QObject* owner, Models& models, QString logTag)
{
    auto call = client->getModels({}, owner);
    const auto answer = co_await std::move(call);
    if (!answer.ok()) {
        SafeDeveloperLog::log(QStringLiteral("Load models error: ") + QString::fromStdString(answer.status.error_message()),
            logTag, {.error = LogError(std::runtime_error(answer.status.error_message()))});
    } else if (answer.response.has_error()) {
        SafeDeveloperLog::log(QStringLiteral("GetModels error: ") + safePublicMessage(answer.response.error()), logTag);
    } else {
        models.assign(answer.response.models().begin(), answer.response.models().end());
    }
}

} // namespace tolvane
