#pragma once

// The back arrow that opens a page's header: the "arrow_back" glyph, its tooltip `tip` (the
// common "返回" when none is given), keyed `key` for automation. A click calls `onBack`, when one
// is set, for as long as `context` lives. The page lays out its header around it.
//
//   bar->addWidget(pageBackButton(QStringLiteral("voice_project_back"), onBack, this));
//   bar->addWidget(title_, 1);

#include <QString>

#include <functional>

class QObject;
class QToolButton;

namespace tolvane {

QToolButton* pageBackButton(const QString& key, std::function<void()> onBack, QObject* context,
                            const QString& tip = {});

}  // namespace tolvane
