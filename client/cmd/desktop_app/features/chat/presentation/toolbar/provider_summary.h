#pragma once

// The model provider of the current project and the choice of another: a spinner while the list
// loads, an error mark when it failed, the way to the settings when it is empty, else a drop-down
// whose choice the controller applies to the project.

#include "features/model_providers/data/provider_detail.h"
#include "features/chat/projects/current_project_notifier.h"

#include "core/state/async_value.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QMenu;
class QPushButton;

namespace tolvane {

class LLMChatController;

class ProviderSummary : public QWidget {
    Q_OBJECT
public:
    ProviderSummary(LLMChatController& controller, std::function<void()> openSettings, QWidget* parent = nullptr);

    void setState(const AsyncValue<QList<ProviderDetail>>& providers, const ChatProject* project);
    // The toolbar's form: the drop-down takes the compact or the wide width in place.
    void setCompact(bool compact);
    // The drop-down's entries: the value of each is its provider id ("" for the missing one).
    QMenu* choices() const { return choices_; }

private:
    void clear();
    void place(QWidget* widget);
    void showSelector(const QList<ProviderDetail>& providers);
    void boundSelector();
    void choose(const QString& providerId);

    LLMChatController& controller_;
    std::function<void()> openSettings_;
    QHBoxLayout* row_;
    QMenu* choices_ = nullptr;
    QPushButton* selector_ = nullptr;
    int selectorNaturalWidth_ = 0;
    bool compact_ = false;
    QString projectId_;
    QString currentProviderId_;
};

} // namespace tolvane
