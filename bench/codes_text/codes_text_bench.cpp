// The code and text tools against the standard command-line tools on the same inputs: five
// rounds (more for a task of a few milliseconds), the median time of each side; prints
// "ours / reference: <ratio>" per task (below 1 means ours is faster).
//
//   1,000 QR codes of 60-character URLs at level M as PNG files   vs  qrencode -l M -o <file> <url>
//     (our codes are read back with zbarimg)
//   simplified to traditional script of 10 MB of text             vs  opencc -c s2t.json
//   pinyin of the same text                                       vs  opencc -c s2t.json
//   MD5, SHA-1, SHA-256, SHA-512 and CRC-32 of a 1 GiB file       vs  the slowest of md5sum, sha1sum,
//     (TOLVANE_BENCH_HASH_MIB for another size; the file is          sha256sum and sha512sum, each alone
//     deleted afterwards)                                            (and their sum, printed beside it)
//   line diff of two 100,000-line files, 1 % of lines changed,   vs  diff
//     inserted or removed
//
// A first argument runs only the tasks whose names contain it: codes_text_bench line_diff
#include "features/document_tools/text/services/file_hash_service.h"
#include "features/document_tools/text/services/text_diff_service.h"
#include "features/document_tools/text/services/text_transform_service.h"
#include "features/image_tools/services/code/image_qrcode_render_service.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvane;

namespace {

constexpr int kRounds = 5;
// A task of a few milliseconds runs more rounds, until both sides together have run about a
// second: the median of five rounds of ten milliseconds says as much about what else the machine
// did at that moment as about the task.
constexpr double kLeastSeconds = 1.0;
constexpr int kMostRounds = 101;
constexpr int kCodes = 1000;
constexpr qint64 kTextBytes = 10 * 1024 * 1024;
constexpr int kDiffLines = 100'000;

bool runCommand(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(1800000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output) {
        *output = process.readAllStandardOutput();
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Task {
    const char* name;
    std::function<bool(const QDir&)> ours;
    std::function<bool(const QDir&)> reference;
};

void measure(const Task& task, QTemporaryDir& scratch)
{
    std::vector<double> ours;
    std::vector<double> reference;
    bool ok = true;
    double spent = 0;
    for (int round = 0; round < kRounds || (spent < kLeastSeconds && round < kMostRounds); ++round) {
        const QDir mine(scratch.filePath(QStringLiteral("%1_ours_%2").arg(task.name).arg(round)));
        const QDir theirs(scratch.filePath(QStringLiteral("%1_ref_%2").arg(task.name).arg(round)));
        QDir().mkpath(mine.path());
        QDir().mkpath(theirs.path());
        bool mineOk = true;
        bool theirsOk = true;
        ours.push_back(seconds([&] { mineOk = task.ours(mine); }));
        reference.push_back(seconds([&] { theirsOk = task.reference(theirs); }));
        spent += ours.back() + reference.back();
        if (!mineOk) {
            std::fprintf(stderr, "%s: our side failed its check\n", task.name);
        }
        if (!theirsOk) {
            std::fprintf(stderr, "%s: the reference failed\n", task.name);
        }
        ok = ok && mineOk && theirsOk;
        QDir(mine.path()).removeRecursively();
        QDir(theirs.path()).removeRecursively();
    }
    const double a = median(ours);
    const double b = median(reference);
    std::printf("%-24s ours %8.3f s  reference %8.3f s  ours / reference: %.2f%s\n", task.name, a, b, a / b,
                ok ? "" : "  (checks failed)");
    std::fflush(stdout);
}

// The five digests against each of the four programs alone: the limit of one read fed to every
// digest at once is the slowest digest, so that is the reference; the four one after another are
// printed beside it.
void measureDigests(const QString& path)
{
    std::vector<double> ours;
    std::vector<double> slowest;
    std::vector<double> sum;
    bool ok = true;
    for (int round = 0; round < kRounds; ++round) {
        ours.push_back(seconds([&] { ok = !FileHashService::calculateHashesNow(path).sha512.isEmpty() && ok; }));
        double longest = 0;
        double total = 0;
        for (const char* tool : {"md5sum", "sha1sum", "sha256sum", "sha512sum"}) {
            const double t = seconds([&] { ok = runCommand(QString::fromLatin1(tool), {path}) && ok; });
            longest = std::max(longest, t);
            total += t;
        }
        slowest.push_back(longest);
        sum.push_back(total);
    }
    const double a = median(ours);
    const double b = median(slowest);
    std::printf("%-24s ours %8.3f s  reference %8.3f s  ours / reference: %.2f  (ours / the four in a row: %.2f)%s\n",
                "five_digests", a, b, a / b, a / median(sum), ok ? "" : "  (checks failed)");
    std::fflush(stdout);
}

// 60 characters each, all different.
QStringList urls()
{
    QStringList list;
    for (int i = 0; i < kCodes; ++i) {
        QString url = QStringLiteral("https://www.tolvane.test/items/%1?ref=bench").arg(i, 6, 10, QLatin1Char('0'));
        url += QString(60 - url.size(), u'x');
        list.append(url);
    }
    return list;
}

// Simplified Chinese prose with punctuation and some Latin text, about `bytes` of UTF-8.
QString chineseText(qint64 bytes)
{
    const QString sample = QStringLiteral(
        "这个后来的表示发展了我们的国家，学习计算机语言需要时间和耐心。"
        "中国人民银行发布了新的经济数据，说明市场正在恢复。Tolvane 2026 版。\n");
    QString text;
    const qint64 sampleBytes = sample.toUtf8().size();
    text.reserve(int(bytes / 2));
    for (qint64 written = 0; written < bytes; written += sampleBytes) {
        text += sample;
    }
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Source-like lines, and a revision of them with one line in a hundred changed, inserted or removed.
std::pair<QString, QString> diffTexts()
{
    QStringList original;
    QStringList revised;
    QRandomGenerator random(20261228);
    for (int i = 0; i < kDiffLines; ++i) {
        const QString line = QStringLiteral("    value_%1 = compute(%2, \"%3\");").arg(i).arg(i % 97).arg(i * 7919 % 100003);
        original << line;
        switch (random.bounded(300)) {
        case 0: revised << line + QStringLiteral(" // changed"); break;
        case 1: revised << line << QStringLiteral("    inserted_%1();").arg(i); break;
        case 2: break;
        default: revised << line;
        }
    }
    return {original.join(u'\n'), revised.join(u'\n')};
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir scratch;
    const QStringList codes = urls();

    const QString textPath = scratch.filePath(QStringLiteral("text.txt"));
    const QString text = chineseText(kTextBytes);
    writeFile(textPath, text.toUtf8());

    const QString bigPath = scratch.filePath(QStringLiteral("big.bin"));
    const bool digests = filter.isEmpty() || QStringLiteral("five_digests").contains(filter);
    if (digests) {
        const qint64 hashMib = qEnvironmentVariableIsSet("TOLVANE_BENCH_HASH_MIB") ? qEnvironmentVariableIntValue("TOLVANE_BENCH_HASH_MIB") : 1024;
        const qint64 hashBytes = hashMib << 20;
        QFile big(bigPath);
        big.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        QRandomGenerator random(20261219);
        for (qint64 written = 0; written < hashBytes; written += block.size()) {
            random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            big.write(block);
        }
    }

    const std::pair<QString, QString> diffPair = diffTexts();
    const QString& diffLeft = diffPair.first;
    const QString& diffRight = diffPair.second;
    const QString diffLeftPath = scratch.filePath(QStringLiteral("left.txt"));
    const QString diffRightPath = scratch.filePath(QStringLiteral("right.txt"));
    writeFile(diffLeftPath, diffLeft.toUtf8());
    writeFile(diffRightPath, diffRight.toUtf8());

    const Task tasks[] = {
        {"qr_1000_png",
         [&](const QDir& out) {
             for (int i = 0; i < codes.size(); ++i) {
                 const QByteArray png = ImageQrcodeRenderService::renderNow(
                     {.content = codes.at(i), .size = 300, .errorCorrectionLevel = QStringLiteral("M"), .format = QStringLiteral("png")});
                 if (!writeFile(out.filePath(QStringLiteral("%1.png").arg(i)), png)) {
                     return false;
                 }
             }
             return true;
         },
         [&](const QDir& out) {
             for (int i = 0; i < codes.size(); ++i) {
                 if (!runCommand(QStringLiteral("qrencode"),
                                 {QStringLiteral("-l"), QStringLiteral("M"), QStringLiteral("-o"), out.filePath(QStringLiteral("%1.png").arg(i)), codes.at(i)})) {
                     return false;
                 }
             }
             return true;
         }},
        {"to_traditional_10mb",
         [&](const QDir& out) {
             return writeFile(out.filePath(QStringLiteral("t.txt")), TextTransformService::instance().toTraditional(text).toUtf8());
         },
         [&](const QDir& out) {
             return runCommand(QStringLiteral("opencc"), {QStringLiteral("-c"), QStringLiteral("s2t.json"), QStringLiteral("-i"), textPath,
                                                          QStringLiteral("-o"), out.filePath(QStringLiteral("t.txt"))});
         }},
        {"pinyin_10mb",
         [&](const QDir& out) {
             return writeFile(out.filePath(QStringLiteral("p.txt")), TextTransformService::instance().toPinyin(text).toUtf8());
         },
         [&](const QDir& out) {
             return runCommand(QStringLiteral("opencc"), {QStringLiteral("-c"), QStringLiteral("s2t.json"), QStringLiteral("-i"), textPath,
                                                          QStringLiteral("-o"), out.filePath(QStringLiteral("p.txt"))});
         }},
        {"line_diff_100k",
         [&](const QDir&) {
             const DiffResult result = TextDiffService::instance().compareTexts(diffLeft, diffRight);
             // Unchanged lines are nearly all of them: the diff found the long common runs.
             return result.unchangedCount > kDiffLines * 98 / 100;
         },
         [&](const QDir&) {
             QProcess process;
             process.start(QStringLiteral("diff"), {diffLeftPath, diffRightPath});
             process.waitForFinished(1800000);
             process.readAllStandardOutput();
             return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 1;  // 1: they differ
         }},
    };
    for (const Task& task : tasks) {
        if (filter.isEmpty() || QString::fromLatin1(task.name).contains(filter)) {
            measure(task, scratch);
        }
    }
    if (filter.isEmpty() || QStringLiteral("to_traditional_10mb").contains(filter)) {
        // Ours converts in pieces side by side: the whole text must still be the program's, byte for byte.
        const QString theirsPath = scratch.filePath(QStringLiteral("traditional_by_opencc.txt"));
        QFile theirs(theirsPath);
        const bool same = runCommand(QStringLiteral("opencc"), {QStringLiteral("-c"), QStringLiteral("s2t.json"), QStringLiteral("-i"), textPath,
                                                                QStringLiteral("-o"), theirsPath}) &&
                          theirs.open(QIODevice::ReadOnly) &&
                          theirs.readAll() == TextTransformService::instance().toTraditional(text).toUtf8();
        std::printf("to_traditional_10mb: ours %s opencc's output byte for byte\n", same ? "is" : "is NOT");
        std::fflush(stdout);
    }
    if (digests) {
        measureDigests(bigPath);
        QFile::remove(bigPath);
    }
    if (!filter.isEmpty() && !QStringLiteral("readback").contains(filter)) {
        return 0;
    }

    // Our codes read back.
    const QDir check(scratch.filePath(QStringLiteral("readback")));
    QDir().mkpath(check.path());
    int read = 0;
    for (int i = 0; i < codes.size(); i += 50) {
        const QString path = check.filePath(QStringLiteral("%1.png").arg(i));
        writeFile(path, ImageQrcodeRenderService::renderNow({.content = codes.at(i), .size = 300, .errorCorrectionLevel = QStringLiteral("M"),
                                                             .format = QStringLiteral("png")}));
        QByteArray output;
        if (runCommand(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), path}, &output) &&
            QString::fromUtf8(output).trimmed() == codes.at(i)) {
            ++read;
        }
    }
    std::printf("zbarimg read back %d of %d sampled codes\n", read, int((codes.size() + 49) / 50));
    return 0;
}
