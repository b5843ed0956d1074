#pragma once

// Puts a text on the clipboard and shows an information notice once it is there.

#include <QString>

namespace tolvane {

class ProviderContainer;

void copyTextWithNotice(ProviderContainer& scope, const QString& text, const QString& notice);

} // namespace tolvane
