#pragma once

// The run workspace's glyphs are the app's (core/widgets/text/glyph_icon.h), most of them in the
// theme's primary or error colour.

#include "core/widgets/text/glyph_icon.h"

namespace tolvane {

ColorFn primaryColor();
ColorFn errorColor();

} // namespace tolvane
