#pragma once

// Opening a web search result: the address is read leniently and handed to the one service that
// opens outside addresses, which takes only http and https. Anything else does nothing.
//
//   launchGuarded(openWebResult(item.url));

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tolvane {

class FileUtilsService;

// True when the browser was asked to open it.
QCoro::Task<bool> openWebResult(QString url, FileUtilsService& service);
QCoro::Task<bool> openWebResult(QString url);

// How a result tile opens its address; the default runs openWebResult in the background.
using WebResultOpener = std::function<void(const QString& url)>;
WebResultOpener defaultWebResultOpener();

}  // namespace tolvane
