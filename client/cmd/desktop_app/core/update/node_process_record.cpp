#include "core/update/node_process_record.h"

#include <limits>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tolvane {

namespace {

constexpr qsizetype kMaxRecordBytes = 8192;
constexpr int kFormatVersion = 1;

using Json = nlohmann::ordered_json;

bool isHexOfLength(const std::string& text, int length)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]+$"));
    return static_cast<int>(text.size()) == length && hex.match(QString::fromStdString(text)).hasMatch();
}

bool isPositiveInteger(const Json& value)
{
    return value.is_number_integer() && value.get<qint64>() > 0 &&
           !(value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()));
}

const Json* member(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

QString NodeProcessRecord::encode() const
{
    Json object;
    object["version"] = kFormatVersion;
    object["pid"] = pid;
    object["started"] = started;
    object["boot_id"] = bootId.toStdString();
    object["executable"] = executable.toStdString();
    object["owner"] = owner.toStdString();
    object["instance"] = instance.toStdString();
    if (auditToken) {
        object["audit_token"] = auditToken->toStdString();
    }
    return QString::fromStdString(object.dump());
}

std::optional<NodeProcessRecord> NodeProcessRecord::decode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxRecordBytes) {
        return std::nullopt;
    }
    const Json object = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    const Json* token = member(object, "audit_token");
    const bool hasToken = token != nullptr && !token->is_null();
    // A null token still counts as a key, so such an object has one key too many.
    if (object.size() != (hasToken ? 8u : 7u)) {
        return std::nullopt;
    }
    const Json* version = member(object, "version");
    const Json* pid = member(object, "pid");
    const Json* started = member(object, "started");
    const Json* bootId = member(object, "boot_id");
    const Json* executable = member(object, "executable");
    const Json* owner = member(object, "owner");
    const Json* instance = member(object, "instance");
    if (!version || !pid || !started || !bootId || !executable || !owner || !instance) {
        return std::nullopt;
    }
    if (!version->is_number_integer() || version->get<qint64>() != kFormatVersion) {
        return std::nullopt;
    }
    if (!isPositiveInteger(*pid) || !isPositiveInteger(*started)) {
        return std::nullopt;
    }
    if (!bootId->is_string() || !executable->is_string() || !owner->is_string() || !instance->is_string()) {
        return std::nullopt;
    }
    const QString executablePath = QString::fromStdString(executable->get<std::string>());
    if (!executablePath.startsWith(QLatin1Char('/')) || owner->get<std::string>().empty() ||
        !isHexOfLength(instance->get<std::string>(), 32)) {
        return std::nullopt;
    }
    if (hasToken && (!token->is_string() || !isHexOfLength(token->get<std::string>(), 64))) {
        return std::nullopt;
    }

    NodeProcessRecord record;
    record.pid = pid->get<qint64>();
    record.started = started->get<qint64>();
    record.bootId = QString::fromStdString(bootId->get<std::string>());
    record.executable = executablePath;
    record.owner = QString::fromStdString(owner->get<std::string>());
    record.instance = QString::fromStdString(instance->get<std::string>());
    if (hasToken) {
        record.auditToken = QString::fromStdString(token->get<std::string>());
    }
    return record;
}

}  // namespace tolvane
