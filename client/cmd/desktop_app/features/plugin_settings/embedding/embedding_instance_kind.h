#pragma once

// The embedding pages' Instance tab as a polled tab with its own cards (2, 5, 10 or 30 s): the
// provider's status, the service's figures, the text worker's figures per provider, and the
// worker's hardware card.

#include "features/plugin_settings/frame/polled_instance_tab.h"

namespace tolvane {

PolledInstanceKind textEmbeddingInstanceKind();
PolledInstanceKind imageEmbeddingInstanceKind();

// "98.7%": a ratio as a percentage with one decimal.
QString ratioText(double ratio);

} // namespace tolvane
