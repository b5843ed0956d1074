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
    // For a folder that another process names (the node agent's output folders): opened only when
    // it is an absolute local path of an existing directory, checked off the UI thread; anything
    // else (a file, a missing path, a relative path, an address) gives false and opens nothing.
    QCoro::Task<bool> openExistingDirectory(QString path);
    static bool isLocalDirectory(const QString& path);
    QCoro::Task<bool> openFolder(QString filePath);
    QCoro::Task<bool> openUrl(QString address);

private:
    QCoro::Task<bool> openLocation(QString method, QString path, QString folder);

    SystemOpener m_opener;
};

}  // namespace tolvane
