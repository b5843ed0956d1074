/*
 * Turns task numbers and byte totals into display text and answers membership questions about a
 * selection. The functions keep no state; the words shown go through tr with a key and a Chinese
 * default, and hasKnowledgeTask is built on hasTask.
 */
#include "features/preparation/presentation/preparation_texts.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <limits>

namespace tolvane {

namespace {

constexpr quint64 kKilobyte = 1024;
constexpr quint64 kMegabyte = 1048576;

} // namespace

QString taskLabel(int task)
{
    // Entry 0 belongs to task value 1, so the order here must follow the enum values; the range
    // check below keeps task - 1 inside the array.
    static const char* const kDefaults[] = {"文字资料检索", "扫描资料检索", "图文互搜", "图片文字识别", "本机语音助手",
        "语音转文字", "文字播报"};
    const QString key = QStringLiteral("preparation.task_") + QString::number(task);
    if (task >= fm::PREPARATION_TASK_TEXT_KNOWLEDGE && task <= fm::PREPARATION_TASK_TTS) {
        return tr(key, QString::fromUtf8(kDefaults[task - 1]));
    }
    return tr(key, QStringLiteral("未知任务"));
}

QString preparationSizeText(const fm::PreparationByteTotal& total)
{
    const quint64 bytes = total.known_bytes();
    QString size;
    if (bytes >= kMegabyte) {
        // A count above the qint64 maximum would turn negative in the conversion, so it is capped
        // first.
        const qint64 clamped = bytes > quint64(std::numeric_limits<qint64>::max())
            ? std::numeric_limits<qint64>::max()
            : qint64(bytes);
        size = formatRatio(clamped, qint64(kMegabyte), 1) + QStringLiteral(" MB");
    } else {
        // Adding 1023 before the division rounds up: 1025 bytes give 2048 / 1024 = 2 KB, while 0
        // bytes stay 0 KB.
        size = QString::number((bytes + kKilobyte - 1) / kKilobyte) + QStringLiteral(" KB");
    }
    if (total.complete()) {
        return size;
    }
    return tr(QStringLiteral("preparation.size_incomplete"), QStringLiteral("已知 {size}，另有未确定大小"),
        {{QStringLiteral("size"), size}});
}

bool hasTask(const fm::PreparationSelection& selection, fm::PreparationTask task)
{
    for (int value : selection.tasks()) {
        if (value == task) {
            return true;
        }
    }
    return false;
}

bool hasKnowledgeTask(const fm::PreparationSelection& selection)
{
    return hasTask(selection, fm::PREPARATION_TASK_TEXT_KNOWLEDGE)
        || hasTask(selection, fm::PREPARATION_TASK_SCANNED_KNOWLEDGE)
        || hasTask(selection, fm::PREPARATION_TASK_IMAGE_SEARCH);
}

} // namespace tolvane
