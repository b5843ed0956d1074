#include "update_sandbox.h"

#include "core/utils/app_errors.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QCoreApplication>

#include <sys/stat.h>

#include <fstream>

namespace tolvane::testing {

QCoro::Task<void> RecordingNodeAgent::stop()
{
    calls << QStringLiteral("stop");
    co_return;
}

QCoro::Task<void> RecordingNodeAgent::startIfNeeded()
{
    calls << QStringLiteral("start");
    if (failStart) {
        throw StateError(QStringLiteral("start failed"));
    }
    co_return;
}

UpdateSandbox::UpdateSandbox()
{
    qputenv("FAKE_UPDATER_SCRIPT", QFile::encodeName(path(QStringLiteral("script.json"))));
    script(nlohmann::json::object());
}

UpdateSandbox::~UpdateSandbox()
{
    qunsetenv("FAKE_UPDATER_SCRIPT");
}

ComponentPaths UpdateSandbox::paths() const
{
    return ComponentPaths({path(QStringLiteral("app/tolvane")), {{QStringLiteral("APPIMAGE"), path(QStringLiteral("app/Tolvane.AppImage"))}},
                           QStringLiteral("linux"), path(QStringLiteral("data")),
                           path(QStringLiteral("runtime"))});
}

ClientUpdateServiceOptions UpdateSandbox::options() const
{
    ClientUpdateServiceOptions options;
    options.config.releaseBaseUrl = QStringLiteral("https://releases.test/releases");
    options.exitProcess = [] { throw std::logic_error("exitProcess not expected"); };
    options.processId = [] { return qint64(4242); };
    return options;
}

QString UpdateSandbox::binary(const QString& name)
{
    return qEnvironmentVariable("TOLVANE_TEST_BIN_DIR") + QLatin1Char('/') + name;
}

void UpdateSandbox::installFakeUpdater() const
{
    const QString target = updaterPath();
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    QFile::copy(binary(QStringLiteral("fake-updater")), target);
    ::chmod(QFile::encodeName(target).constData(), 0755);
}

void UpdateSandbox::script(const nlohmann::json& script) const
{
    writeFile(path(QStringLiteral("script.json")), QByteArray::fromStdString(script.dump()));
}

QList<QStringList> UpdateSandbox::calls() const
{
    QList<QStringList> result;
    std::ifstream input(path(QStringLiteral("script.json.calls")).toStdString());
    std::string line;
    while (std::getline(input, line)) {
        QStringList args;
        for (const auto& arg : nlohmann::json::parse(line)) {
            args << QString::fromStdString(arg.get<std::string>());
        }
        result << args;
    }
    return result;
}

void writeFile(const QString& path, const QByteArray& text, int mode)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitForFile(const QString& path)
{
    QDeadlineTimer deadline(5000);
    while (!QFileInfo::exists(path)) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

}  // namespace tolvane::testing
