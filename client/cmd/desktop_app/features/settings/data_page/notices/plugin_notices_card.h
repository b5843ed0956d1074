#pragma once

// The notices of installed plug-in runtimes: one tile per bundle, kept by the bundle's id; its open
// button reads the bundle's primary document again and shows it in a dialog. The card loads the
// list itself when it is built and on reload(), and sets its tiles and lines in place.
//
//   auto* notices = new PluginNoticesCard(scope);

#include "features/settings/data_page/notices/plugin_notice_service.h"
#include "features/settings/data_page/notices/plugin_notice_tile.h"

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/keyed_widgets.h"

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
    // The list read, or its failure, is shown.
    void updated();

private:
    Follow updates() const { return {this, &PluginNoticesCard::updated}; }
    void showBundles();
    QCoro::Task<void> openNotice(InstalledPluginNoticeBundleView bundle, InstalledPluginNoticeDocumentView document);

    ProviderContainer& scope_;
    QList<InstalledPluginNoticeBundleView> bundles_;
    bool unavailable_ = false;
    int load_ = 0;
    QVBoxLayout* list_;
    KeyedWidgets<InstalledPluginNoticeBundleView, PluginNoticeTile> tiles_;
};

} // namespace tolvane
