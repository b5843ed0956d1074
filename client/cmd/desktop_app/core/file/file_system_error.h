#pragma once

#include "core/utils/app_errors.h"

namespace tolvane {

// A file-system operation failed, or an entry is not of the kind required. Carries the path and,
// for a failed call, the error number.
class FileSystemError : public AppError {
public:
    FileSystemError(const QString& message, QString path, int errorNumber = 0)
        : AppError(message), m_path(std::move(path)), m_errorNumber(errorNumber)
    {
    }
    // With the texts of `text`, a screen's among them:
    //   throw FileSystemError(shownError("file.output.folder_failed", "无法创建输出目录"), folder, errno);
    FileSystemError(const AppError& text, QString path, int errorNumber = 0)
        : AppError(text), m_path(std::move(path)), m_errorNumber(errorNumber)
    {
    }
    QString path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }

private:
    QString m_path;
    int m_errorNumber;
};

}  // namespace tolvane
