/*
 * Writes a parsed formula tree back to text in the sheet's spelling by recursing through each
 * node's arguments. Strings and sheet names are quoted in the forms that FormulaParser's string
 * literals and quoted sheet references read.
 */
#include "formulanode.h"

#include <QStringList>

namespace {

QString quoted(const QString &text)
{
    QString escaped = text;
    // Each quote inside is doubled: say "hi" becomes "say ""hi""", which stringLiteral reads back
    // as one quote each.
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

QString sheetPrefix(const QString &name)
{
    // Names of letters, digits and "_" not starting with a digit stand as
    // they are; any other is quoted.
    bool plain = !name.isEmpty() && !name[0].isDigit();
    for (const QChar c : name)
        plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_'));
    if (plain)
        return name + QLatin1Char('!');
    QString quoted = name;
    // A quote in the name is doubled: Q1's becomes 'Q1''s'!, as quotedSheetReference reads it.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QStringLiteral("'!");
}

QString formulaText(const FormulaNode &node)
{
    using Kind = FormulaNode::Kind;
    switch (node.kind) {
    case Kind::Number:
        return generalNumberText(node.number);
    case Kind::Text:
        return quoted(node.text);
    case Kind::Bool:
        return node.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Error:
        return errorName(node.error);
    case Kind::Ref:
        // The prefix is written only for a reference to another sheet, and an area's second corner
        // never gets one.
        return (node.sheet.isEmpty() ? QString() : sheetPrefix(node.sheet)) + node.ref.toA1();
    case Kind::Area:
        return (node.sheet.isEmpty() ? QString() : sheetPrefix(node.sheet)) + node.ref.toA1() + QLatin1Char(':')
               + node.ref2.toA1();
    case Kind::Name:
        return node.text;
    case Kind::Unary:
        return node.text + formulaText(*node.args[0]);
    case Kind::Percent:
        return formulaText(*node.args[0]) + QLatin1Char('%');
    case Kind::Binary:
        // Operators stand without blanks and no parentheses are added from precedence; only a
        // Paren node writes them, so the grouping of the tree is kept.
        return formulaText(*node.args[0]) + node.text + formulaText(*node.args[1]);
    case Kind::Paren:
        return QLatin1Char('(') + formulaText(*node.args[0]) + QLatin1Char(')');
    case Kind::Call: {
        QStringList parts;
        for (const auto &arg : node.args)
            parts << formulaText(*arg);
        return node.text + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // A left-out argument writes as nothing, so ROUND(1,) comes back with an empty place after its
    // comma.
    case Kind::Missing:
        return {};
    }
    return {};
}
