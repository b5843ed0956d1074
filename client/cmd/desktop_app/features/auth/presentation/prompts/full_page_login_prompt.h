#pragma once

// The placeholder a guest sees instead of a feature's content: a lock, what needs an account and
// the button that opens the sign-in dialog.
//
//   auto* prompt = new FullPageLoginPrompt(QStringLiteral("会议"), scope);

#include <QWidget>

namespace tolvane {

class ProviderContainer;

class FullPageLoginPrompt : public QWidget {
    Q_OBJECT
public:
    FullPageLoginPrompt(const QString& featureName, ProviderContainer& scope, QWidget* parent = nullptr);
};

}  // namespace tolvane
