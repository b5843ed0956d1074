/*
 * Turns a recognition phase into the text shown to the user, pairing a translation key with a
 * Chinese text for each phase.
 */
#include "features/speech/presentation/recognition/managed_recognition_phase_label.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString managedRecognitionPhaseLabel(ManagedRecognitionPhase phase)
{
    // There is no default case, so a compiler with switch warnings enabled can point out a phase
    // that was added without a label.
    switch (phase) {
    case ManagedRecognitionPhase::idle:
        return tr(QStringLiteral("media.recognition.idle"), QStringLiteral("等待开始"));
    case ManagedRecognitionPhase::adopting:
        return tr(QStringLiteral("media.recognition.adopting"), QStringLiteral("正在准备文件"));
    case ManagedRecognitionPhase::queued:
        return tr(QStringLiteral("media.recognition.queued"), QStringLiteral("等待识别"));
    case ManagedRecognitionPhase::running:
        return tr(QStringLiteral("media.recognition.running"), QStringLiteral("正在识别"));
    case ManagedRecognitionPhase::cancelling:
        return tr(QStringLiteral("media.recognition.cancelling"), QStringLiteral("正在取消"));
    case ManagedRecognitionPhase::completed:
        return tr(QStringLiteral("media.recognition.completed"), QStringLiteral("识别完成"));
    case ManagedRecognitionPhase::failed:
        return tr(QStringLiteral("media.recognition.failed"), QStringLiteral("识别失败"));
    case ManagedRecognitionPhase::cancelled:
        return tr(QStringLiteral("media.recognition.cancelled"), QStringLiteral("已取消"));
    }
    // Reached only by a value outside the listed phases, for which the label is an empty string.
    return {};
}

} // namespace tolvane
