#pragma once

// Opens files, folders and web addresses with the desktop and reveals a file in the file manager.
// Every method answers true on success and never throws: failures are logged and give false.
//
//   co_await FileUtilsService::instance().openFolder(outputPath);
//
// Addresses from outside open only as http or https; anything else is refused.

#include "core/file/utils/system_opener.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class FileUtilsService {
public:
    explicit FileUtilsService(SystemOpener opener);
    static FileUtilsService& instance();

    QCoro::Task<bool> revealInExplorer(QString path);
    QCoro::Task<bool> openFile(QString path);
    QCoro::Task<bool> openDirectory(QString path);
    QCoro::Task<bool> openFolder(QString filePath);
    QCoro::Task<bool> openUrl(QString address);

private:
    QCoro::Task<bool> openLocation(QString method, QString path, QString folder);

    SystemOpener m_opener;
};

}  // namespace tolvane
