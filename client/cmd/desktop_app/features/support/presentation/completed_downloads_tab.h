#pragma once

// The support page's downloads tab: every file received from peers, peer-to-peer downloads and
// LAN deliveries together, newest first, each with a flag button that reports it, and a refresh
// above the list that loads it again. A failed load shows the error and a retry only while nothing
// is listed; one failing source fails the load. Its views are built once and each file keeps its
// row across a load.
//
//   auto* tab = new CompletedDownloadsTab(repository, sources, feedback);

#include "features/conversation_tools/reference_files/support/support_repository.h"
#include "features/support/presentation/completed_download_sources.h"

#include <QCoro/QCoroTask>
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class AppFeedbackNotifier;
class CompletedDownloadRow;

// One received file as the tab lists it.
struct CompletedDownloadEntry {
    QString id;
    QString fileName;
    qint64 sizeBytes = 0;
    int providerCount = 0;
    qint64 completedAt = 0;
    std::function<QCoro::Task<bool>(QWidget* context, AppFeedbackNotifier& feedback, const SupportRepository& repository)>
        report;
};

// Peer-to-peer downloads first, then the LAN deliveries, sorted newest first.
QList<CompletedDownloadEntry> mergeCompletedDownloads(
    const QList<brivanta::facade::lan_share::P2PFileCompletedDownload>& downloads,
    const QList<brivanta::facade::lan_share::LANDeliveryReceipt>& deliveries);

class CompletedDownloadsTab : public QWidget {
    Q_OBJECT
public:
    CompletedDownloadsTab(const SupportRepository& repository, CompletedDownloadSources sources,
        AppFeedbackNotifier& feedback, QWidget* parent = nullptr);
    ~CompletedDownloadsTab() override;

    const QList<CompletedDownloadEntry>& entries() const { return entries_; }
    bool isLoading() const { return loading_; }
    QString errorText() const { return error_; }

public slots:
    void reload();

private:
    QCoro::Task<void> load();
    void buildViews();
    void showState();

    const SupportRepository& repository_;
    CompletedDownloadSources sources_;
    AppFeedbackNotifier& feedback_;
    QWidget* refreshRow_ = nullptr;
    QVBoxLayout* body_;
    QWidget* loadingView_ = nullptr;
    QWidget* failureView_ = nullptr;
    QLabel* failureText_ = nullptr;
    QWidget* emptyView_ = nullptr;
    QWidget* listView_ = nullptr;
    QVBoxLayout* rowColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<CompletedDownloadEntry, CompletedDownloadRow>> rows_;  // by the file's id
    bool loading_ = true;
    QString error_;
    QList<CompletedDownloadEntry> entries_;
};

} // namespace tolvane
