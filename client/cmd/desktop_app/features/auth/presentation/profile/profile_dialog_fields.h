#pragma once

// The pieces the profile page's dialogs share: a themed field, a hidden one for passwords, and the
// tinted notice box.

#include <QColor>
#include <QString>

#include <functional>

class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace tolvane {

struct ThemeData;

QLineEdit* addField(QVBoxLayout* column, const QString& label, const QString& key, const QString& hint = {});
QLineEdit* addPasswordField(QVBoxLayout* column, const QString& label, const QString& key);
// A box tinted with `tone` holding an icon, an optional bold title and the text.
QWidget* noticeBox(const QString& glyph, const QString& title, const QString& text,
                   std::function<QColor(const ThemeData&)> tone);

}  // namespace tolvane
