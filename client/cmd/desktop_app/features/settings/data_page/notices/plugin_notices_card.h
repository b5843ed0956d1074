#pragma once

// The notices of installed plug-in runtimes: one tile per bundle; its open button reads the
// bundle's primary document again and shows it in a dialog. The card loads the list itself when
// it is built and on reload().
//
//   auto* notices = new PluginNoticesCard(scope);

#include "features/settings/data_page/notices/plugin_notice_service.h"

#include <QCoro/QCoroTask>
#include <QFrame>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class PluginNoticesCard : public QFrame {
    Q_OBJECT
public:
    explicit PluginNoticesCard(ProviderContainer& scope, QWidget* parent = nullptr);

    void reload();

signals:
    void listSettled();
    // After an open ended, shown or failed (tests wait for it).
    void openSettled();

private:
    void rebuild();
    QWidget* bundleTile(const InstalledPluginNoticeBundleView& bundle);
    QCoro::Task<void> openNotice(InstalledPluginNoticeBundleView bundle, InstalledPluginNoticeDocumentView document);

    ProviderContainer& scope_;
    QList<InstalledPluginNoticeBundleView> bundles_;
    bool unavailable_ = false;
    int load_ = 0;
    QVBoxLayout* list_;
};

} // namespace tolvane
