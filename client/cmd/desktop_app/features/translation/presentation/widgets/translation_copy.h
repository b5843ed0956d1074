#pragma once

#include <QString>

class QWidget;

namespace tolvane {

class ProviderContainer;

// Puts `text` on the clipboard and then shows `message` as information (nothing when it fails).
void copyTranslationText(ProviderContainer& scope, QWidget* context, const QString& text, const QString& message);

} // namespace tolvane
