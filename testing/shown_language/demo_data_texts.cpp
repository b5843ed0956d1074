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

QStringList cjkRuns(const QString& text)
{
    static const QRegularExpression run(QStringLiteral(
        "[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}\\x{3000}-\\x{303f}\\x{fe30}-\\x{fe4f}\\x{ff01}-\\x{ff65}]+"));
    QStringList runs;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        runs << it.next().captured();
    }
    return runs;
}

namespace {

// Labels the fakes send beside a code the app names in its own words (a NAT type, a relay state):
// shown, they are the app failing to name the code, not data.
const char* const kLabelsBesideCodes[] = {"端口受限", "已连接中继", "已连接"};

}  // namespace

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
                    // An avatar shows a name's first character alone.
                    found.insert(run.left(1));
                }
            }
        }
        // The packaged files a screen shows as they are (the dictionary import template, a sample
        // of Chinese entries whatever the language).
        QDirIterator packaged(QStringLiteral(TOLVANE_PACKAGED_FILES_ROOT), {QStringLiteral("*.txt")}, QDir::Files);
        while (packaged.hasNext()) {
            QFile file(packaged.next());
            if (file.open(QIODevice::ReadOnly)) {
                for (const QString& run : ideographRuns(QString::fromUtf8(file.readAll()))) {
                    found.insert(run);
                }
            }
        }
        for (const char* label : kLabelsBesideCodes) {
            found.remove(QString::fromUtf8(label));
        }
        return found;
    }();
    return runs;
}

}  // namespace tolvane::test
