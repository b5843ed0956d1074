#pragma once

// The result of one diagnostic check: headline, the runtime rows, the diagnostic code with its
// copy button and, when unhealthy, the three guidance blocks. When the check itself failed, the
// same card shows the internal code and says so instead.

#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"
#include "core/connection/system_info/system_info.h"

#include <QFrame>
#include <QList>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tolvane {

// What the card shows in place of the snapshot's ids: the signed-in profile's name (for that
// profile id only) and the listed spaces' names. An id without a name shows as it is.
struct DiagnosticNames {
    QString profileId;
    QString profileName;
    QList<WorkspaceItem> spaces;
};

class IconLabel;

// The status card of the diagnostics page, built once and set to each result in place: a check's
// result or the check's own failure. The parts of a state (the runtime rows and the copy button
// of a result, the guidance of an unhealthy one, the text of a failed check) are built the first
// time that state shows.
//
//   auto* card = new DiagnosticStatusCard([this](const QString& code) { copyCode(code); });
//   card->showSnapshot(snapshot, names);   // a result
//   card->showUnexpected();                // the check itself failed
class DiagnosticStatusCard : public QFrame {
    Q_OBJECT
public:
    // `copyCode` gets the code shown; none offers no copy button.
    explicit DiagnosticStatusCard(std::function<void(const QString& code)> copyCode, QWidget* parent = nullptr);

    void showSnapshot(const NodeAgentDiagnosticSnapshot& snapshot, const DiagnosticNames& names = {});
    void showUnexpected();

private:
    void showHealth(bool healthy);
    void buildRows(QVBoxLayout* body, int at);
    void buildGuidance();

    std::function<void(const QString&)> copyCode_;
    IconLabel* healthyIcon_;
    IconLabel* unhealthyIcon_;
    QLabel* healthTitle_;
    QWidget* rows_ = nullptr;
    QList<QLabel*> values_;
    QWidget* codeDivider_;
    QLabel* code_;
    QWidget* copy_ = nullptr;
    QWidget* guidance_ = nullptr;
    QLabel* failureMessage_ = nullptr;
    QLabel* internal_ = nullptr;
};

QFrame* diagnosticSnapshotCard(const NodeAgentDiagnosticSnapshot& snapshot, std::function<void()> copyCode,
    const DiagnosticNames& names = {});
QFrame* unexpectedDiagnosticCard();

// The first guidance text of an unhealthy result: a code's specific error text, else the text of
// its failure key.
QString diagnosticFailureMessage(brivanta::client::common::ErrorCode code);

} // namespace tolvane
