#include "testing/fake_node_agent_management/fake_process_record.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <csignal>
#include <unistd.h>

namespace tolvane::testing {

namespace {

QString selfExecutable()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

QString bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

}  // namespace

QString randomFakeInstance()
{
    QString instance;
    for (int i = 0; i < 4; ++i) {
        instance += QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    }
    return instance;
}

QByteArray fakeProcessRecordForSelf(const QString& instance)
{
    nlohmann::ordered_json record;
    record["version"] = 1;
    record["pid"] = static_cast<qint64>(::getpid());
    record["started"] = QDateTime::currentMSecsSinceEpoch();
    record["boot_id"] = bootId().toStdString();
    record["executable"] = selfExecutable().toStdString();
    record["owner"] = std::to_string(::getuid());
    record["instance"] = instance.toStdString();
    return QByteArray::fromStdString(record.dump());
}

std::optional<FakeRecordIdentity> parseFakeRecordIdentity(const QByteArray& text)
{
    const auto json = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!json.is_object() || !json.contains("pid") || !json["pid"].is_number_integer() || !json.contains("instance") ||
        !json["instance"].is_string()) {
        return std::nullopt;
    }
    return FakeRecordIdentity{json["pid"].get<qint64>(), QString::fromStdString(json["instance"].get<std::string>())};
}

bool isFakeProcessAlive(qint64 pid)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) {
        return false;
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.size() < close + 3 || line.at(close + 2) != 'Z';
}

}  // namespace tolvane::testing
