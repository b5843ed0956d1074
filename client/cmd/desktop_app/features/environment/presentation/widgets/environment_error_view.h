#pragma once

// The environment pages' error view: an error mark, "检测失败: {error}" and a "重新检测" button
// that calls the retry action. The error follows `follow`.

#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QWidget>

#include <functional>

namespace tolvane {

class EnvironmentErrorView : public QWidget {
    Q_OBJECT
public:
    EnvironmentErrorView(const Follow& follow, EnvironmentText error, std::function<void()> retry, QWidget* parent = nullptr);
};

} // namespace tolvane
