#pragma once

// The model provider of the current project and the choice of another: a spinner while the list
// loads, an error mark when it failed, the way to the settings when it is empty, else a drop-down
// whose choice the controller applies to the project. Each is built once and shown as the list
// and the project call for it; the drop-down is set in place to the project's provider.

#include "features/model_providers/data/provider_detail.h"
#include "features/chat/projects/current_project_notifier.h"

#include "core/state/async_value.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;

namespace tolvane {

class ElidedLabel;
class LLMChatController;
class SourceBadge;

class ProviderSummary : public QWidget {
    Q_OBJECT
public:
    ProviderSummary(LLMChatController& controller, std::function<void()> openSettings, QWidget* parent = nullptr);

    void setState(const AsyncValue<QList<ProviderDetail>>& providers, const ChatProject* project);
    // The toolbar's form: the drop-down takes the compact or the wide width in place.
    void setCompact(bool compact);
    // The drop-down's entries while it shows: the value of each is its provider id ("" for the
    // missing one).
    QMenu* choices() const;

private:
    void buildSelector();
    void showOnly(QWidget* shown);
    void showSelector(const QList<ProviderDetail>& providers);
    void restyleSelector();
    void boundSelector();
    void choose(const QString& providerId);

    LLMChatController& controller_;
    std::function<void()> openSettings_;
    QHBoxLayout* row_;
    QWidget* spinner_;
    QLabel* errorMark_;
    QPushButton* none_;
    QPushButton* selector_ = nullptr;
    QHBoxLayout* selectorRow_ = nullptr;
    // The chosen provider's glyph, name and source badge, or the line that says none is chosen.
    QWidget* chosen_ = nullptr;
    QHBoxLayout* chosenRow_ = nullptr;
    QLabel* providerGlyph_ = nullptr;
    ElidedLabel* providerName_ = nullptr;
    SourceBadge* source_ = nullptr;
    ElidedLabel* missing_ = nullptr;
    QMenu* choices_ = nullptr;
    bool providerChosen_ = false;
    int selectorNaturalWidth_ = 0;
    bool compact_ = false;
    QString projectId_;
    QString currentProviderId_;
};

} // namespace tolvane
