#pragma once

// The embedding pages' Instance tab as a polled tab: the provider's status and the service's
// figures in the overview, one row per provider's figures, and the worker's hardware card.

#include "features/plugin_settings/frame/polled_instance_tab.h"

namespace tolvane {

PolledInstanceKind textEmbeddingInstanceKind();
PolledInstanceKind imageEmbeddingInstanceKind();

// "98.7%": a ratio as a percentage with one decimal.
QString ratioText(double ratio);

} // namespace tolvane
