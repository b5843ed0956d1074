#pragma once

// Simplified and traditional Chinese through OpenCC's phrase dictionaries (s2t and t2s). One
// simplified character stands for several traditional ones (面 is 面 or 麵, 出 is 出 or 齣), so
// the conversion has to see the word, which a character table cannot.

#include <QString>

namespace tolvane {

enum class ChineseScript { traditional, simplified };

// The text in the given script. A text OpenCC cannot convert (its dictionaries missing) comes
// back unchanged, and the reason is logged once.
QString convertChineseScript(const QString& text, ChineseScript target);

}  // namespace tolvane
