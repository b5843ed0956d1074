#pragma once

// The identity of one running node agent, as the node agent writes it into its pid file. The app
// never writes that file; it hands the record back on the standard input of the node agent's
// process commands, so each request names exactly the process the app believes in.

#include <QString>

#include <optional>

namespace tolvane {

struct NodeProcessRecord {
    qint64 pid = 0;
    qint64 started = 0;
    QString bootId;
    QString executable;
    QString owner;
    QString instance;
    std::optional<QString> auditToken;

    // Compact JSON with the keys in their fixed order; decoded values come back unchanged.
    QString encode() const;
    // nullopt unless every rule of the format holds; never throws.
    static std::optional<NodeProcessRecord> decode(const QString& text);

    bool operator==(const NodeProcessRecord&) const = default;
};

}  // namespace tolvane
