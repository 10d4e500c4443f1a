#include "formulaevaluator.h"

#include "formulafunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Kind = FormulaNode::Kind;

CellValue numberResult(double value)
{
    return std::isfinite(value) ? CellValue::number(value) : CellValue::error(CellError::Num);
}

// A value as an arithmetic operand: empty is 0, TRUE is 1, text must read as a number.
CellValue toNumber(const CellValue &value, double *number)
{
    switch (value.type()) {
    case CellValue::Type::Empty:
        *number = 0;
        return {};
    case CellValue::Type::Number:
    case CellValue::Type::Bool:
        *number = value.asNumber();
        return {};
    case CellValue::Type::Text:
        return parseNumberText(value.asText(), number) ? CellValue() : CellValue::error(CellError::Value);
    case CellValue::Type::Error:
        return value;
    }
    return CellValue::error(CellError::Value);
}

// Spreadsheet ordering: numbers before texts before logical values; texts
// compare without regard to case; an empty cell is 0, "" or FALSE as needed.
int compareValues(CellValue a, CellValue b)
{
    auto rank = [](const CellValue &v) {
        return v.type() == CellValue::Type::Text ? 1 : v.type() == CellValue::Type::Bool ? 2 : 0;
    };
    auto fillEmpty = [](CellValue &empty, const CellValue &other) {
        if (!empty.isEmpty())
            return;
        if (other.type() == CellValue::Type::Text)
            empty = CellValue::text({});
        else if (other.type() == CellValue::Type::Bool)
            empty = CellValue::boolean(false);
        else
            empty = CellValue::number(0);
    };
    fillEmpty(a, b);
    fillEmpty(b, a);
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    if (a.type() == CellValue::Type::Text)
        return a.asText().compare(b.asText(), Qt::CaseInsensitive);
    return a.asNumber() < b.asNumber() ? -1 : a.asNumber() > b.asNumber() ? 1 : 0;
}

const FormulaNode &unwrapParens(const FormulaNode &node)
{
    const FormulaNode *inner = &node;
    while (inner->kind == Kind::Paren)
        inner = inner->args[0].get();
    return *inner;
}

CellRange areaOf(const FormulaNode &node)
{
    return {std::min(node.ref.col, node.ref2.col), std::min(node.ref.row, node.ref2.row),
            std::max(node.ref.col, node.ref2.col), std::max(node.ref.row, node.ref2.row)};
}

int clampedDigits(double digits)
{
    return int(std::clamp(std::trunc(digits), -400.0, 400.0));
}

} // namespace

CellValue FormulaEvaluator::evaluate(const FormulaNode &node) const
{
    switch (node.kind) {
    case Kind::Number:
        return CellValue::number(node.number);
    case Kind::Text:
        return CellValue::text(node.text);
    case Kind::Bool:
        return CellValue::boolean(node.number != 0);
    case Kind::Error:
        return CellValue::error(node.error);
    case Kind::Ref:
        return cells_.valueAt(node.ref.col, node.ref.row);
    case Kind::Area: {
        // A range where one value is wanted: only a single cell will do.
        const CellRange area = areaOf(node);
        return area.isSingleCell() ? cells_.valueAt(area.left, area.top) : CellValue::error(CellError::Value);
    }
    case Kind::Name:
        return CellValue::error(CellError::Name);
    case Kind::Missing:
        return {};
    case Kind::Paren:
        return evaluate(*node.args[0]);
    case Kind::Unary:
    case Kind::Percent: {
        double number = 0;
        const CellValue failure = toNumber(evaluate(*node.args[0]), &number);
        if (failure.isError())
            return failure;
        if (node.kind == Kind::Percent)
            return numberResult(number / 100);
        return numberResult(node.text == QLatin1String("-") ? -number : number);
    }
    case Kind::Binary:
        return binary(node);
    case Kind::Call:
        return call(node);
    }
    return CellValue::error(CellError::Value);
}

CellValue FormulaEvaluator::binary(const FormulaNode &node) const
{
    const CellValue left = evaluate(*node.args[0]);
    const CellValue right = evaluate(*node.args[1]);
    if (left.isError())
        return left;
    if (right.isError())
        return right;
    const QString &op = node.text;
    if (op == QLatin1String("&"))
        return CellValue::text(left.toText() + right.toText());
    if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") || op == QLatin1String(">")
        || op == QLatin1String("<=") || op == QLatin1String(">=")) {
        const int order = compareValues(left, right);
        const bool result = op == QLatin1String("=")    ? order == 0
                            : op == QLatin1String("<>") ? order != 0
                            : op == QLatin1String("<")  ? order < 0
                            : op == QLatin1String(">")  ? order > 0
                            : op == QLatin1String("<=") ? order <= 0
                                                        : order >= 0;
        return CellValue::boolean(result);
    }
    double a = 0;
    double b = 0;
    if (const CellValue failure = toNumber(left, &a); failure.isError())
        return failure;
    if (const CellValue failure = toNumber(right, &b); failure.isError())
        return failure;
    switch (op[0].unicode()) {
    case u'+':
        return numberResult(a + b);
    case u'-':
        return numberResult(a - b);
    case u'*':
        return numberResult(a * b);
    case u'/':
        return b == 0 ? CellValue::error(CellError::Div0) : numberResult(a / b);
    case u'^':
        if (a == 0 && b == 0)
            return CellValue::error(CellError::Num);
        if (a == 0 && b < 0)
            return CellValue::error(CellError::Div0);
        return numberResult(std::pow(a, b));
    }
    return CellValue::error(CellError::Value);
}

CellValue FormulaEvaluator::call(const FormulaNode &node) const
{
    const QString &name = node.text;
    if (!formulafunctions::find(name))
        return CellValue::error(CellError::Name);
    if (name == QLatin1String("SUM") || name == QLatin1String("AVERAGE") || name == QLatin1String("MAX")
        || name == QLatin1String("MIN"))
        return aggregate(node);
    if (name == QLatin1String("IF"))
        return condition(node);
    double number = 0;
    if (const CellValue failure = scalarNumber(*node.args[0], &number); failure.isError())
        return failure;
    double second = 0;
    if (node.args.size() > 1)
        if (const CellValue failure = scalarNumber(*node.args[1], &second); failure.isError())
            return failure;
    if (name == QLatin1String("TRUNC"))
        return numberResult(formulafunctions::truncDecimal(number, clampedDigits(second)));
    if (name == QLatin1String("ROUND"))
        return numberResult(formulafunctions::roundDecimal(number, clampedDigits(second)));
    // MOD: the remainder takes the divisor's sign.
    if (second == 0)
        return CellValue::error(CellError::Div0);
    return numberResult(number - second * std::floor(number / second));
}

// SUM, AVERAGE, MAX and MIN: numbers in ranges and references count, their
// texts and logical values are skipped; values written as arguments count
// when they read as numbers; the first error met is the result.
CellValue FormulaEvaluator::aggregate(const FormulaNode &node) const
{
    double sum = 0;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    long long count = 0;
    CellValue failure;
    auto add = [&](double value) {
        sum += value;
        low = std::min(low, value);
        high = std::max(high, value);
        ++count;
    };
    for (const auto &argument : node.args) {
        const FormulaNode &arg = unwrapParens(*argument);
        if (arg.kind == Kind::Ref || arg.kind == Kind::Area) {
            const CellRange area = arg.kind == Kind::Ref ? CellRange::single(arg.ref.col, arg.ref.row) : areaOf(arg);
            cells_.visitRange(area, [&](const CellValue &value) {
                if (value.isError()) {
                    failure = value;
                    return false;
                }
                if (value.type() == CellValue::Type::Number)
                    add(value.asNumber());
                return true;
            });
        } else {
            double number = 0;
            failure = toNumber(evaluate(arg), &number);
            if (!failure.isError())
                add(number);
        }
        if (failure.isError())
            return failure;
    }
    const QString &name = node.text;
    if (name == QLatin1String("SUM"))
        return numberResult(sum);
    if (name == QLatin1String("AVERAGE"))
        return count == 0 ? CellValue::error(CellError::Div0) : numberResult(sum / double(count));
    if (count == 0)
        return CellValue::number(0);
    return numberResult(name == QLatin1String("MAX") ? high : low);
}

// IF: a number or logical value is true when not 0, an empty cell is false,
// the texts TRUE and FALSE count as such; an error passes through. A branch
// that is not there gives the test's logical value; one written empty gives 0.
CellValue FormulaEvaluator::condition(const FormulaNode &node) const
{
    const CellValue test = evaluate(*node.args[0]);
    bool truth = false;
    switch (test.type()) {
    case CellValue::Type::Error:
        return test;
    case CellValue::Type::Text:
        if (test.asText().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            truth = true;
        else if (test.asText().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0)
            return CellValue::error(CellError::Value);
        break;
    default:
        truth = test.asNumber() != 0;
    }
    const std::size_t branch = truth ? 1 : 2;
    if (branch >= node.args.size())
        return CellValue::boolean(truth);
    if (node.args[branch]->kind == Kind::Missing)
        return CellValue::number(0);
    return evaluate(*node.args[branch]);
}

CellValue FormulaEvaluator::scalarNumber(const FormulaNode &node, double *number) const
{
    return toNumber(evaluate(node), number);
}
