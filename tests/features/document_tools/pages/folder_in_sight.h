#pragma once

// A folder's path as a tool page shows where it writes: on one line, whole, or cut in its middle
// so that both the start of the path and the folder's own name stay in sight, its line whole in
// the row that holds it (not cut off at the row's foot).
//
//   expectBothEndsInSight(page->findChild<ElidedLabel*>("..._output_dir_path"), folder);

#include "core/widgets/text/elided_label.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace tolvane::test {

inline void expectBothEndsInSight(const ElidedLabel* label, const QString& path)
{
    ASSERT_NE(label, nullptr);
    const QStringList lines = label->linesAt(label->width());
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    const QString& shown = lines.first();
    EXPECT_TRUE(shown.startsWith(path.left(4))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QFileInfo(path).fileName())) << shown.toStdString();
    EXPECT_TRUE(shown == path || shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_GE(label->height(), label->fontMetrics().height());
    const QWidget* row = label->parentWidget();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->contentsRect().contains(label->geometry()))
        << "label " << label->geometry().top() << ".." << label->geometry().bottom() << " in a row of height " << row->height();
}

}  // namespace tolvane::test
