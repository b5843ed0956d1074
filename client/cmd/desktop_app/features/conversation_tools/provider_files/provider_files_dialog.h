#pragma once

// The files kept in a provider's cloud file store, page by page with size and expiry, each
// deletable after a confirmation. The dialog works only while the routing scope the policy was
// fetched for is the one in force: once it moves on, loads and deletes stop and the dialog gives
// way to a notice asking to reopen it.
//
//   co_await showProviderFilesDialog(window, container, policy);   // ends when it closes

#include "features/conversation_tools/provider_files/provider_files_pages.h"

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderFilesGateway;

QCoro::Task<void> showProviderFilesDialog(QWidget* parent, ProviderContainer& container,
    brivanta::facade::llm::ProviderFilePolicy policy);

// The expiry of a stored file: unknown for 0, else the local time "yyyy-MM-dd HH:mm:ss.000".
QString providerFileExpiryText(std::int64_t expiresAt);

class ProviderFilesDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kContentHeight = 420;

    ProviderFilesDialog(QWidget* parent, ProviderContainer& container, brivanta::facade::llm::ProviderFilePolicy policy);

    bool isLoading() const { return loading_; }
    bool scopeChanged() const { return scopeChanged_; }
    const ProviderFilesPages& pages() const { return pages_; }
    const std::optional<QString>& error() const { return error_; }

    void load(bool refresh);
    void deleteFile(const brivanta::facade::llm::ProviderManagedFile& file);

signals:
    // The routing scope moved on while the dialog was open.
    void scopeLeft();

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QProgressBar* progress;
        QLabel* error;
        QWidget* list;
        QVBoxLayout* listColumn;
        QPushButton* nextPage;
        QPushButton* refresh;
        QPushButton* close;
    };
    static Parts buildParts(const brivanta::facade::llm::ProviderFilePolicy& policy);
    ProviderFilesDialog(QWidget* parent, ProviderContainer& container, brivanta::facade::llm::ProviderFilePolicy policy,
        Parts parts);

    using Self = QPointer<ProviderFilesDialog>;
    static QCoro::Task<void> runLoad(Self self, bool refresh);
    static QCoro::Task<void> runDelete(Self self, brivanta::facade::llm::ProviderManagedFile file);

    bool scopeCurrent() const;
    void onScopeChanged();
    void render();
    QWidget* fileRow(const brivanta::facade::llm::ProviderManagedFile& file);

    ProviderContainer& container_;
    const brivanta::facade::llm::ProviderFilePolicy policy_;
    Parts parts_;
    ProviderFilesGateway* gateway_;
    Subscription scopeWatch_;
    ProviderFilesPages pages_;
    std::optional<QString> error_;
    bool loading_ = false;
    bool scopeChanged_ = false;
};

} // namespace tolvane
