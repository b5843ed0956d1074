#pragma once

// The supported-language list of a plug-in's config tab, asked for with the tab as the call's
// owner (a closed tab ends the call and nothing after the await runs). A failed call is logged
// under the tab's tag and leaves the list as it was.
//
//   auto fetching = fetchSupportedLanguagesInto(client, this, languages_, QStringLiteral("ASRConfig"));
//   co_await fetching;
//   loads_ = 0;

#include "core/log/log_error.h"
#include "core/log/safe_developer_log.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>
#include <utility>

namespace tolvane {

template <typename Client, typename Languages>
QCoro::Task<void> fetchSupportedLanguagesInto(std::shared_ptr<const Client> client, QObject* owner, Languages& languages,
    QString logTag)
{
    auto call = client->getSupportedLanguages({}, owner);
    const auto answer = co_await std::move(call);
    if (answer.ok()) {
        languages.assign(answer.response.languages().begin(), answer.response.languages().end());
    } else {
        SafeDeveloperLog::log(QStringLiteral("Load config error: ") + QString::fromStdString(answer.status.error_message()),
            logTag, {.error = LogError(std::runtime_error(answer.status.error_message()))});
    }
}

} // namespace tolvane
