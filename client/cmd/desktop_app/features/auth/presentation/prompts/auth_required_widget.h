#pragma once

// Stands in place of a screen's protected content: the content for a signed-in user, the sign-in
// prompt for a guest, switching when the sign-in state changes.
//
//   auto* guard = new AuthRequiredWidget(featureName, nullptr, scope);  // the page shows its own content

#include "core/state/subscription.h"

#include <QWidget>

class QStackedLayout;

namespace tolvane {

class ProviderContainer;

class AuthRequiredWidget : public QWidget {
    Q_OBJECT
public:
    // `content` may be null: the screen shows its own content when signed in.
    AuthRequiredWidget(const QString& featureName, QWidget* content, ProviderContainer& scope, QWidget* parent = nullptr);

    bool showsPrompt() const;

private:
    void follow();

    ProviderContainer& scope_;
    QStackedLayout* stack_;
    QWidget* content_;
    QWidget* prompt_;
    Subscription statusWatch_;
};

}  // namespace tolvane
