#pragma once

// Backs the profile's data up into a folder, inspects a backup folder and restores a valid
// backup, each as a node-agent storage task watched to its end. One operation at a time. Its parts
// are built once and follow updated().
//
//   auto* card = new ProfileBackupCard(scope);
//   card->setCardEnabled(storageReady);

#include "features/storage_setup/domain/models/profile_storage_models.h"

#include "core/widgets/binding/bound_part.h"

#include <QCoro/QCoroTask>
#include <QFrame>

#include <functional>
#include <optional>

class QPushButton;

namespace tolvane {

class ProviderContainer;

class ProfileBackupCard : public QFrame {
    Q_OBJECT
public:
    explicit ProfileBackupCard(ProviderContainer& scope, QWidget* parent = nullptr);

    void setCardEnabled(bool enabled);
    bool busy() const { return busy_; }
    const std::optional<QString>& selectedBackupPath() const { return selectedPath_; }
    bool restoredIndexPending() const { return restoredIndexPending_; }

signals:
    // After every operation, when busy is cleared (tests wait for it).
    void operationFinished();
    // The card's state changed what it shows.
    void updated();

private:
    QCoro::Task<std::optional<QString>> chooseFolder();
    QCoro::Task<void> createBackup();
    QCoro::Task<void> inspectBackup();
    QCoro::Task<void> restoreBackup();
    QCoro::Task<void> runTask(QString progress, std::function<QCoro::Task<ProfileBackupSubmission>()> submit,
        QString successKey, std::function<void()> afterSuccess);
    Follow updates() const { return {this, &ProfileBackupCard::updated}; }
    void setBusy(bool busy, const QString& progress = {});
    QWidget* summaryBox();

    ProviderContainer& scope_;
    bool enabled_ = false;
    bool busy_ = false;
    QString progress_;
    std::optional<QString> selectedPath_;
    std::optional<ProfileBackupInspection> inspection_;
    bool restoredIndexPending_ = false;
    QPushButton* create_;
    QPushButton* inspect_;
    QPushButton* restore_;
};

} // namespace tolvane
