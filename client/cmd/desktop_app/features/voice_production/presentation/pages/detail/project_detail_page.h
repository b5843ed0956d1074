#pragma once

// One project: its LAN consent panel above three tabs, the chapters, the roles and the synthesis.
// Loads the chapters when it opens and on refresh; the refresh reads the project again too.

#include "core/state/subscription.h"

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct VoiceProductionChapter;

class ProjectDetailPage : public QWidget {
    Q_OBJECT
public:
    ProjectDetailPage(ProviderContainer& scope, QString projectId, std::function<void()> onBack,
        std::function<void(const VoiceProductionChapter&)> onOpenChapter, QWidget* parent = nullptr);

private:
    void refresh();
    void showTitle();

    ProviderContainer& scope_;
    QString projectId_;
    QLabel* title_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    Subscription projectWatch_;
};

} // namespace tolvane::voice_production
