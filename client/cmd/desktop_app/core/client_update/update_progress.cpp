/*
 * Translates between update stages and their text names, and parses one line of updater output
 * into a progress value. A single table serves both directions: stageName() indexes it by enum
 * value, while parsing searches just its leading entries. Parsing checks the prefix, then the JSON
 * shape, the stage and the byte counts, and stops at the first violation.
 */
#include "core/client_update/update_progress.h"

#include "core/utils/app_errors.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <utility>

namespace tolvane {

namespace {

// The trailing space belongs to the prefix; a line without it is treated as ordinary output.
constexpr auto kPrefix = "UPDATER_PROGRESS_V1 ";

// The order must match UpdateStage, because stageName() uses the enum value as the index. The
// updater's stages must also stay at the front: installing is index 5, the last one accepted from
// the updater, and stopping is index 6.
constexpr std::array<std::pair<UpdateStage, const char*>, 9> kStageNames{{
    {UpdateStage::checking, "checking"},
    {UpdateStage::downloading, "downloading"},
    {UpdateStage::verifying, "verifying"},
    {UpdateStage::preparing, "preparing"},
    {UpdateStage::validating, "validating"},
    {UpdateStage::installing, "installing"},
    {UpdateStage::stopping, "stopping"},
    {UpdateStage::restoring, "restoring"},
    {UpdateStage::restarting, "restarting"},
}};

// Only the updater's six stages.
constexpr std::size_t kUpdaterStageCount = 6;

// Gives nothing for a value that is not a string, an unknown name or one of the client's own
// stages; "stopping" is in the table but beyond the searched range.
std::optional<UpdateStage> updaterStage(const nlohmann::json& value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < kUpdaterStageCount; ++i) {
        if (text == kStageNames[i].second) {
            return kStageNames[i].first;
        }
    }
    return std::nullopt;
}

// A JSON integer that fits a signed 64-bit count and is not negative; a number with a fraction is
// no integer.
std::optional<qint64> byteCount(const nlohmann::json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return std::nullopt;
    }
    // The JSON library stores non-negative integers as unsigned, and is_number_integer() is true
    // for those too, so this case comes first. 9223372036854775808 is refused here instead of
    // wrapping to a negative count.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return static_cast<qint64>(value);
    }
    // A parsed -1 arrives here and fails the comparison; 3.0 is a floating-point value and falls
    // through to the empty result.
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0) {
        return it->get<std::int64_t>();
    }
    return std::nullopt;
}

}  // namespace

QString stageName(UpdateStage stage)
{
    return QString::fromLatin1(kStageNames[static_cast<std::size_t>(stage)].second);
}

std::optional<UpdateProgress> UpdateProgress::parse(const QString& line)
{
    const QString prefix = QString::fromLatin1(kPrefix);
    if (!line.startsWith(prefix)) {
        return std::nullopt;
    }
    const nlohmann::json object = nlohmann::json::parse(line.mid(prefix.size()).toStdString());
    if (!object.is_object()) {
        throw FormatError(QStringLiteral("更新进度格式无效"));
    }
    const auto stage = object.find("stage");
    const std::optional<UpdateStage> parsedStage = stage == object.end() ? std::nullopt : updaterStage(*stage);
    if (!parsedStage) {
        throw FormatError(QStringLiteral("更新进度阶段无效"));
    }
    const std::optional<qint64> received = byteCount(object, "received");
    const std::optional<qint64> total = byteCount(object, "total");
    // Equal counts are valid, including 0 and 0; received 10 with total 5 is refused. This keeps a
    // computed share from exceeding 1.
    if (!received || !total || *total < *received) {
        throw FormatError(QStringLiteral("更新进度字节数无效"));
    }
    return UpdateProgress{*parsedStage, *received, *total};
}

}  // namespace tolvane
