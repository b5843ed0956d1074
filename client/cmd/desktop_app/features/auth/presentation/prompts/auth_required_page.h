#pragma once

// The page of "/auth/required", where the router sends a guest who opened a route that needs an
// account; once signed in it replaces itself with the route first asked for.
//
//   new AuthRequiredPage(match.settings["returnTo"].toString(), match.settings["featureName"].toString(), scope, router);

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace tolvane {

class AppRouter;
class ProviderContainer;

class AuthRequiredPage : public QWidget {
    Q_OBJECT
public:
    AuthRequiredPage(const QString& returnTo, const QString& featureName, ProviderContainer& scope,
                     AppRouter& router, QWidget* parent = nullptr);

    QString returnTarget() const { return returnTarget_; }
    bool showsPrompt() const;

private:
    QWidget* buildLoading();
    QWidget* buildPrompt(const QString& featureName);
    void follow();
    void scheduleReturn();
    void openLoginDialog();

    ProviderContainer& scope_;
    QPointer<AppRouter> router_;
    QString returnTarget_;
    bool returnScheduled_ = false;
    QStackedLayout* stack_;
    QWidget* loading_;
    QWidget* prompt_;
    Subscription statusWatch_;
};

}  // namespace tolvane
