#pragma once

// Lets an LLM provider give roles to the lines of a chapter (the whole chapter, or only the lines
// given) and name the roles it found. The dialog stays open with the result; a new detection needs
// a new dialog.

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {
class AppSwitch;
class ProviderContainer;
}

namespace tolvane::voice_production {

struct AutoDetectRolesResult;

// "识别完成: 12 行", and "\n新发现角色: 甲、乙" when roles were found.
QString detectionResultText(const AutoDetectRolesResult& result);

class AutoDetectRolesDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    // No line ids: the whole chapter. `onDone` runs after a detection that succeeded.
    AutoDetectRolesDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
        std::optional<QStringList> lineIds, std::function<void()> onDone);
    static AutoDetectRolesDialog* open(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
        std::optional<QStringList> lineIds, std::function<void()> onDone);

    void chooseProvider(const QString& providerId);
    void setOverrideExisting(bool on);
    bool running() const { return running_; }
    const std::optional<QString>& result() const { return result_; }
    void runDetection();

private:
    struct Parts;
    AutoDetectRolesDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
        std::optional<QStringList> lineIds, std::function<void()> onDone, Parts parts);
    static Parts buildParts(const std::optional<QStringList>& lineIds, const QWidget* parent);
    void rebuildProviders();
    void showState();

    ProviderContainer& scope_;
    QString projectId_;
    QString chapterId_;
    std::optional<QStringList> lineIds_;
    std::function<void()> onDone_;
    std::optional<QString> providerId_;
    bool override_ = false;
    bool running_ = false;
    std::optional<QString> result_;
    QVBoxLayout* providers_;
    AppSwitch* overrideSwitch_;
    QWidget* progress_;
    QLabel* resultLabel_;
    QPushButton* close_;
    QPushButton* start_;
    Subscription providerWatch_;
};

} // namespace tolvane::voice_production
