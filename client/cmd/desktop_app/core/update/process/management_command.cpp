#include "core/update/process/management_command.h"

#include "core/utils/posix_path.h"

namespace tolvane {

QStringList commandWords(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* word : words) {
        list.append(QString::fromUtf8(word));
    }
    return list;
}

QCoro::Task<ProcessResult> runManagementCommand(QString executable, QStringList arguments,
                                                std::optional<QString> standardInput)
{
    // A named local: GCC 12 may destroy a temporary inside a co_await expression twice.
    BoundedProcessOptions options;
    options.timeout = kManagementCommandTimeout;
    options.standardInput = std::move(standardInput);
    options.workingDirectory = dirnamePosix(executable);
    co_return co_await runBoundedProcess(executable, arguments, options);
}

}  // namespace tolvane
