#include "features/analysis_console/data/language_detection_report.h"

#include "features/analysis_console/data/debug_report_text.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <algorithm>

namespace tolvane {

namespace {

QString percent(float confidence)
{
    return formatPercent(double(confidence), 1);
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

QString languageDetectionReport(const brivanta::client::plugins::analysis::DetectLanguageResponse& response)
{
    ReportLines report;
    report.add(
        tr(QStringLiteral("analysis.debug.language_detection.result_line"), QStringLiteral("🌐 检测结果: {language} ({code})"),
            {{QStringLiteral("language"), text(response.language())}, {QStringLiteral("code"), text(response.code())}}));
    report.add(tr(QStringLiteral("analysis.debug.language_detection.confidence_line"), QStringLiteral("📊 置信度: {value}"),
        {{QStringLiteral("value"), percent(response.confidence())}}));
    if (!response.script().empty())
        report.add(tr(QStringLiteral("analysis.debug.language_detection.script_line"),
            QStringLiteral("✍️ 文字系统: {script}"), {{QStringLiteral("script"), text(response.script())}}));
    if (response.all_languages_size() > 1) {
        report.add({});
        report.add(tr(QStringLiteral("analysis.debug.language_detection.others_line"), QStringLiteral("📋 其他可能的语言:")));
        const int last = std::min(response.all_languages_size(), 6);
        for (int i = 1; i < last; ++i) {
            const auto& candidate = response.all_languages(i);
            report.add(QStringLiteral("  - %1 (%2): ").arg(text(candidate.language()), text(candidate.code()))
                + percent(candidate.confidence()));
        }
    }
    return report.text();
}

} // namespace tolvane
