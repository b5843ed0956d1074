#pragma once

// The dialog "支持的格式": one tab of format chips per category (two or more categories), or the
// single category's title above its chips. Closed by "关闭".
//
//   showSupportedFormatsDialog(this, groups.formats, groups.categories);

#include <QList>
#include <QStringList>

class QWidget;

namespace tolvane {

class ResponsiveDialog;

ResponsiveDialog* showSupportedFormatsDialog(QWidget* context, const QList<QStringList>& formatGroups,
                                             const QStringList& categories);

// The content of the dialog, without the dialog.
QWidget* buildSupportedFormatsContent(const QList<QStringList>& formatGroups, const QStringList& categories);

}  // namespace tolvane
