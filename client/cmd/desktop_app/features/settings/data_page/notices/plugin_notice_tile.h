#pragma once

// One installed plug-in bundle in the notices card: its id, the start of its subject digest and its
// number of documents, and an open button while it has a document to show, under a divider unless
// it is the first. Set to the bundle's later records in place.
//
//   auto* tile = new PluginNoticeTile(bundle, [this](const auto& bundle, const auto& document) { open(bundle, document); });
//   tile->setBundle(later);
//   tile->setFirst(index == 0);

#include "features/settings/data_page/notices/plugin_notice_service.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace tolvane {

class PluginNoticeTile : public QWidget {
public:
    using Open = std::function<void(const InstalledPluginNoticeBundleView&, const InstalledPluginNoticeDocumentView&)>;

    PluginNoticeTile(const InstalledPluginNoticeBundleView& bundle, Open open, QWidget* parent = nullptr);

    void setBundle(const InstalledPluginNoticeBundleView& bundle);
    // The first tile stands under no divider.
    void setFirst(bool first);

private:
    InstalledPluginNoticeBundleView bundle_;
    Open open_;
    QWidget* divider_;
    QLabel* name_;
    QLabel* summary_;
    QHBoxLayout* row_;
    // Made the first time the bundle has a document to open.
    QPushButton* openButton_ = nullptr;
};

} // namespace tolvane
