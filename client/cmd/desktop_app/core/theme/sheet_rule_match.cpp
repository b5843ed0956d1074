/*
 * Scans a style sheet for rule blocks and returns the selectors that reach a given widget. Each
 * block is first checked for declarations beyond the text colour, then its comma-separated
 * selectors are split into compounds and combinators. Matching runs from right to left: the last
 * compound must fit the widget itself, the earlier ones its ancestors.
 */
#include "core/theme/sheet_rule_match.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QWidget>

namespace tolvane {

namespace {

// The value a property selector compares with: an enum by its key, as the style sheet reads it.
QString propertyText(const QWidget* widget, const QString& name)
{
    // Dynamic properties have no index in the meta-object, so they skip the enum branch and are
    // read as plain text.
    const QByteArray key = name.toLatin1();
    const QMetaObject* meta = widget->metaObject();
    const int index = meta->indexOfProperty(key.constData());
    const QVariant value = widget->property(key.constData());
    if (index >= 0 && meta->property(index).isEnumType()) {
        return QString::fromLatin1(meta->property(index).enumerator().valueToKey(value.toInt()));
    }
    return value.isValid() ? value.toString() : QString();
}

// Consumes the compound piece by piece, and every piece must hold: `QFrame#side[role="card"]` is
// tested as a type, a name and a property in turn.
bool matchesCompound(const QString& compound, const QWidget* widget)
{
    static const QRegularExpression part(QStringLiteral(
        R"re((?:(\*|\.?[A-Za-z_][A-Za-z0-9_]*)|#([A-Za-z0-9_-]+)|\[([A-Za-z_][A-Za-z0-9_-]*)(?:="([^"]*)")?\]|::?[A-Za-z-]+(?:\([^)]*\))?))re"));
    qsizetype at = 0;
    while (at < compound.size()) {
        // Anchoring makes each piece start exactly where the last one ended; an unanchored search
        // would skip over text it cannot read and report a false match.
        const QRegularExpressionMatch m =
            part.match(compound, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0) {
            return false;   // written in a form this reader does not know: not taken for a match
        }
        // A pseudo-state or sub-control fills none of the three groups tested below, so it is
        // consumed without a condition.
        at = m.capturedEnd();
        if (const QString type = m.captured(1); !type.isEmpty() && type != QLatin1String("*")) {
            const bool exact = type.startsWith(QLatin1Char('.'));
            const QByteArray name = (exact ? type.mid(1) : type).toLatin1();
            // A dotted name must equal the widget's own class name, while a plain one also accepts
            // subclasses.
            if (exact ? qstrcmp(widget->metaObject()->className(), name.constData()) != 0
                      : !widget->inherits(name.constData())) {
                return false;
            }
        } else if (const QString id = m.captured(2); !id.isEmpty()) {
            if (widget->objectName() != id) {
                return false;
            }
        } else if (const QString property = m.captured(3); !property.isEmpty()) {
            // [name="value"] compares; [name] asks only that the widget has the property.
            const QString text = propertyText(widget, property);
            // The start is -1 when no value was written, which tells `[name]` apart from
            // `[name=""]`; the captured text is empty in both.
            const bool compares = m.capturedStart(4) >= 0;
            if (compares ? text != m.captured(4) : text.isEmpty()) {
                return false;
            }
        }
    }
    return true;
}

// `parts` alternate compounds and combinators (">" or " "), the subject last.
bool matchesFrom(const QStringList& parts, qsizetype subject, const QWidget* widget)
{
    if (!matchesCompound(parts[subject], widget)) {
        return false;
    }
    if (subject == 0) {
        return true;
    }
    // The combinator sits one place before the subject and the next compound two places before it,
    // hence the step of 2 in the recursion.
    const bool child = parts[subject - 1] == QLatin1String(">");
    // For a descendant, every ancestor is tried until the rest of the selector fits too, so a near
    // ancestor that fails further up does not end the search. A child combinator stops after the
    // direct parent.
    for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (matchesFrom(parts, subject - 2, above)) {
            return true;
        }
        if (child) {
            return false;
        }
    }
    return false;
}

bool matchesSelector(const QString& selector, const QWidget* widget)
{
    QString spaced = selector;
    // Padding lets `A>B C` split like `A > B C`; the parts become A, ">", B, " ", C.
    spaced.replace(QLatin1Char('>'), QStringLiteral(" > "));
    QStringList parts;
    for (const QString& token : spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (token != QLatin1String(">") && !parts.isEmpty() && parts.last() != QLatin1String(">")) {
            parts.append(QStringLiteral(" "));
        }
        parts.append(token);
    }
    return !parts.isEmpty() && matchesFrom(parts, parts.size() - 1, widget);
}

// An empty block also counts as true, so it is skipped. `color: red; padding: 2px` gives false
// because of the padding, and `background-color` is not taken for `color`.
bool setsOnlyTheTextColour(const QString& declarations)
{
    for (const QString& declaration : declarations.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString property = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
        if (!property.isEmpty() && property != QLatin1String("color")) {
            return false;
        }
    }
    return true;
}

}  // namespace

QStringList sheetRulesStyling(const QString& sheet, const QWidget* widget)
{
    static const QRegularExpression comment(QStringLiteral(R"re(/\*.*?\*/)re"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Comments go first, since braces or commas inside them would be read as part of the rules.
    QString text = sheet;
    text.remove(comment);
    QStringList reaching;
    qsizetype from = 0;
    for (qsizetype open = text.indexOf(QLatin1Char('{')); open >= 0; open = text.indexOf(QLatin1Char('{'), from)) {
        const qsizetype close = text.indexOf(QLatin1Char('}'), open);
        // A block that is never closed ends the scan, and the selectors found so far are returned.
        if (close < 0) {
            break;
        }
        const QString selectors = text.mid(from, open - from);
        const QString declarations = text.mid(open + 1, close - open - 1);
        // Moved on before the `continue` below, so that a skipped rule does not leak into the next
        // rule's selector text or get found again.
        from = close + 1;
        if (setsOnlyTheTextColour(declarations)) {
            continue;
        }
        // Each selector of a group is judged alone, so one rule can add several entries, in sheet
        // order and with repeats kept.
        for (const QString& selector : selectors.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (matchesSelector(selector.trimmed(), widget)) {
                reaching.append(selector.trimmed());
            }
        }
    }
    return reaching;
}

}  // namespace tolvane
