#pragma once

// Lists, clauses and labelled values joined the way the language in force writes them: "甲、乙",
// "a；b" and "路径：/data" in Chinese, "A, B", "a; b" and "Path: /data" in English. The
// separators are texts of the tables like any other, and a joined text follows a language switch
// as a text of tr() does: its parts that came from the tables are worded again, the others stay.
//
//   tr("novel.new_roles_found", QStringLiteral("\n新发现角色: {roles}"), {{QStringLiteral("roles"), joinedList(names)}});

#include <QStringList>

namespace tolvane {

// Items of one list: names, formats, reasons.
QString joinedList(const QStringList& items);

// Parts of one spoken or written phrase: "第 1 项，已完成" / "Item 1, done".
QString joinedPhrases(const QStringList& parts);

// Whole sentences, the first one's full stop supplied: "已停止。请重试" / "Stopped. Retry".
QString joinedSentences(const QStringList& sentences);

// Sentences or problems that each stand on their own.
QString joinedClauses(const QStringList& clauses);

// Parts put together with a separator that reads the same in every language (" · ", "\n").
QString joinedParts(const QStringList& parts, const QString& separator);

// A line of a bulleted list: "• " and the line.
QString bulleted(const QString& line);

// A label and the value it names, on one line.
QString labelledValue(const QString& label, const QString& value);

// A text handed out by tr() or joined from such texts, worded in the language now in force; any
// other text as it is. For views that compose a text themselves from parts they were handed.
QString textInForce(const QString& text);

}  // namespace tolvane
