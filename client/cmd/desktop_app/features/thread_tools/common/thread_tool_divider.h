#pragma once

// A one-pixel rule in the theme's outline-variant colour between parts of a thread tool.

class QWidget;

namespace tolvane {

QWidget* threadToolDivider();

} // namespace tolvane
