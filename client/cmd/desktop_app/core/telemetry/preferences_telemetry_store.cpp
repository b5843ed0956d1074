/*
 * Keeps the telemetry switch, the installation seed and the event queue in the preference store,
 * which the accessor fetches anew for each operation. saveEvents and loadEvents mirror each other:
 * protocol bytes become base64 text and back. Seed problems throw, while a failed queue write is
 * returned as false and an undecodable queue entry is skipped.
 */
#include "core/telemetry/preferences_telemetry_store.h"

#include "core/persistence/preference_store.h"
#include "core/telemetry/telemetry_preferences.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUuid>

#include <stdexcept>

namespace tolvane {

PreferencesTelemetryStore::PreferencesTelemetryStore(StoreAccessor preferences)
    : preferences_(std::move(preferences))
{
}

bool PreferencesTelemetryStore::isEnabled()
{
    return kTelemetryUsageEnabled.read(preferences_());
}

bool PreferencesTelemetryStore::isValidUuidText(const QString& text)
{
    // The version digit must be 1 to 8, so the nil UUID, whose version digit is 0, does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[1-8][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

QByteArray PreferencesTelemetryStore::loadOrCreateInstallationHash()
{
    PreferenceStore& store = preferences_();
    std::optional<QString> seed = kTelemetryInstallationSeed.stored(store);
    if (!seed) {
        seed = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The hash is derived only from a seed that was written; otherwise each launch could
        // report a different installation.
        if (!kTelemetryInstallationSeed.write(store, *seed)) {
            throw std::logic_error("telemetry_installation_seed_not_persisted");
        }
    }
    if (!isValidUuidText(*seed)) {
        throw std::invalid_argument("telemetry_installation_seed_invalid");
    }
    // Hashing the 16 binary bytes rather than the text makes the 32-byte result independent of the
    // letter case of the seed.
    const QByteArray seedBytes = QUuid::fromString(*seed).toRfc4122();
    return QCryptographicHash::hash(seedBytes, QCryptographicHash::Sha256);
}

std::vector<brivanta::common::TelemetryEvent> PreferencesTelemetryStore::loadEvents()
{
    std::vector<brivanta::common::TelemetryEvent> events;
    for (const QString& entry : kTelemetryEvents.read(preferences_())) {
        const auto decoded = QByteArray::fromBase64Encoding(entry.toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // One damaged entry costs only itself; the entries around it keep their order.
        if (!decoded) {
            continue;
        }
        brivanta::common::TelemetryEvent event;
        const QByteArray& bytes = decoded.decoded;
        if (!event.ParseFromArray(bytes.constData(), int(bytes.size()))) {
            continue;
        }
        events.push_back(std::move(event));
    }
    return events;
}

bool PreferencesTelemetryStore::saveEvents(const std::vector<brivanta::common::TelemetryEvent>& events)
{
    QStringList entries;
    entries.reserve(qsizetype(events.size()));
    for (const auto& event : events) {
        // The encoding may hold any byte, including zero, so it is passed with its length and
        // stored as base64.
        const std::string bytes = event.SerializeAsString();
        entries.append(QString::fromLatin1(
            QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64()));
    }
    return kTelemetryEvents.write(preferences_(), entries);
}

}  // namespace tolvane
