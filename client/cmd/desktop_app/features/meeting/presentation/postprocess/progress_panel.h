#pragma once

// The post-processing operation of the meeting shown: status, percentage, bar, detail line and the
// controls its state allows. Empty (and taking no space) while no operation is held.

#include "core/state/subscription.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QProgressBar;

namespace tolvane {

class ElidedLabel;
class ProviderContainer;

class MeetingPostprocessProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit MeetingPostprocessProgressPanel(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void refresh();

    ProviderContainer& scope_;
    ElidedLabel* status_ = nullptr;
    QLabel* percent_ = nullptr;
    QProgressBar* bar_ = nullptr;
    ElidedLabel* detail_ = nullptr;
    QHBoxLayout* actions_ = nullptr;
    Subscription watch_;
};

} // namespace tolvane
