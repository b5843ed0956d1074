#pragma once

// Looks the LAN panels share: the neutral status tone, the muted text of captions and hints, and
// the monospace font of addresses, ids and keys.
//
//   label->setFont(lanMonospaceFont(11));

#include "core/widgets/text/themed_text.h"

#include <QFont>

namespace tolvane {

ColorFn lanNeutralTone();
// The tertiary text colour of the theme.
ColorFn lanMutedText();
// The monospace family at `pointSize` points.
QFont lanMonospaceFont(double pointSize);

} // namespace tolvane
