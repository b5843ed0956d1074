#include "testing/shown_language/demo_data_texts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace tolvane::test {

QStringList ideographRuns(const QString& text)
{
    static const QRegularExpression run(QStringLiteral("[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}]+"));
    QStringList runs;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        runs << it.next().captured();
    }
    return runs;
}

const QSet<QString>& demoDataRuns()
{
    static const QSet<QString> runs = [] {
        QSet<QString> found;
        QDirIterator files(QStringLiteral(TOLVANE_DEMO_DATA_SOURCE_ROOT), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // The check's own folder holds no data.
            if (path.contains(QStringLiteral("/shown_language/"))) {
                continue;
            }
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                for (const QString& run : ideographRuns(QString::fromUtf8(file.readAll()))) {
                    found.insert(run);
                }
            }
        }
        return found;
    }();
    return runs;
}

}  // namespace tolvane::test
