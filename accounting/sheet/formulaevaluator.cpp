/*
 * Computes a CellValue from a parsed FormulaNode tree by recursive evaluate calls, reading cells
 * through cells_ and, for references that name a sheet, through its sheetNamed. Operators go to
 * binary; calls are checked with formulafunctions::find and then handed to aggregate, condition,
 * logical or textFunction, or handled in call itself. The helpers keep the spreadsheet's coercion
 * rules: toNumber and truthOf return an empty CellValue on success and the error to pass on
 * otherwise, and numberResult turns an infinite or NaN result into #NUM!.
 */
#include "formulaevaluator.h"

#include "formulafunctions.h"
#include "numberformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Kind = FormulaNode::Kind;

CellValue numberResult(double value)
{
    // An overflow such as 1e308*10 gives #NUM! instead of an infinite number.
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
        // A text cell with " 1,000 " reads as 1000; "abc" is #VALUE!.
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
    // Each empty side takes the other side's kind; when both are empty, a becomes the number 0
    // first, so b becomes 0 as well and the two compare equal.
    fillEmpty(a, b);
    fillEmpty(b, a);
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    if (a.type() == CellValue::Type::Text)
        return a.asText().compare(b.asText(), Qt::CaseInsensitive);
    // Numbers and logical values compare by number_; errors never arrive here, because binary
    // returns them first.
    return a.asNumber() < b.asNumber() ? -1 : a.asNumber() > b.asNumber() ? 1 : 0;
}

const FormulaNode &unwrapParens(const FormulaNode &node)
{
    const FormulaNode *inner = &node;
    // Any depth of parentheses is removed, so SUM(((A1:B2))) still sees an area.
    while (inner->kind == Kind::Paren)
        inner = inner->args[0].get();
    return *inner;
}

CellRange areaOf(const FormulaNode &node)
{
    if (node.kind == Kind::Ref)
        return CellRange::single(node.ref.col, node.ref.row);
    // The corners are put in order, so B3:A1 covers the same cells as A1:B3.
    return {std::min(node.ref.col, node.ref2.col), std::min(node.ref.row, node.ref2.row),
            std::max(node.ref.col, node.ref2.col), std::max(node.ref.row, node.ref2.row)};
}

int clampedDigits(double digits)
{
    // Digits are truncated toward zero and kept within -400 .. 400: 2.9 gives 2 and -1.5 gives -1.
    return int(std::clamp(std::trunc(digits), -400.0, 400.0));
}

// A value as a condition: a number or logical value is true when not 0, an
// empty cell is false, the texts TRUE and FALSE count as such; any other text
// is #VALUE! and an error passes through.
CellValue truthOf(const CellValue &value, bool *truth)
{
    switch (value.type()) {
    case CellValue::Type::Error:
        return value;
    case CellValue::Type::Text:
        if (value.asText().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            *truth = true;
        else if (value.asText().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            *truth = false;
        else
            return CellValue::error(CellError::Value);
        return {};
    default:
        *truth = value.asNumber() != 0;
        return {};
    }
}

// TRIM: no blanks at either end, and one blank where there were several.
QString trimmed(const QString &text)
{
    QString result;
    bool blank = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            // A blank sets the flag only once some text is kept, and the blank itself is written
            // only before the next other character, so "  a   b " becomes "a b"; only the space
            // character counts as a blank.
            blank = !result.isEmpty();
            continue;
        }
        if (blank)
            result += QLatin1Char(' ');
        blank = false;
        result += c;
    }
    return result;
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
        // A TRUE or FALSE literal keeps its value in node.number.
        return CellValue::boolean(node.number != 0);
    case Kind::Error:
        return CellValue::error(node.error);
    case Kind::Ref:
    case Kind::Area: {
        const CellSource *source = sourceOf(node);
        if (!source)
            return CellValue::error(CellError::Ref);
        // A range where one value is wanted: only a single cell will do.
        const CellRange area = areaOf(node);
        // A one-cell area such as A1:A1 reads like A1; a reference to an unknown sheet is #REF!.
        return area.isSingleCell() ? source->valueAt(area.left, area.top) : CellValue::error(CellError::Value);
    }
    case Kind::Name:
        return CellValue::error(CellError::Name);
    case Kind::Missing:
        // An argument left out reads as an empty value, which the callers treat as 0, "" or false.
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
        // Any unary operator other than "-" leaves the number as it is.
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
    // Both sides are evaluated before either is checked, and the left error wins: 1/0 & NA() gives
    // #DIV/0!.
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
        // "a" = "A" is TRUE because case is ignored, and 1 < "1" is TRUE because numbers order
        // before texts.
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
    // Only arithmetic operators remain, so the first character picks one; any other operator text
    // is #VALUE!.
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
        // 0^0 is #NUM! and 0 to a negative power #DIV/0!; a NaN from pow, as for (-8)^0.5, becomes
        // #NUM! through numberResult.
        if (a == 0 && b == 0)
            return CellValue::error(CellError::Num);
        if (a == 0 && b < 0)
            return CellValue::error(CellError::Div0);
        return numberResult(std::pow(a, b));
    }
    return CellValue::error(CellError::Value);
}

// The sheet a reference reads: this one, or another of the workbook by name.
const CellSource *FormulaEvaluator::sourceOf(const FormulaNode &node) const
{
    // sheetNamed may give nullptr, and every caller turns that into #REF!.
    return node.sheet.isEmpty() ? &cells_ : cells_.sheetNamed(node.sheet);
}

CellValue FormulaEvaluator::call(const FormulaNode &node) const
{
    const QString &name = node.text;
    // A name that find does not know is #NAME? before any argument is evaluated.
    if (!formulafunctions::find(name))
        return CellValue::error(CellError::Name);
    const auto is = [&name](const char *candidate) { return name == QLatin1String(candidate); };
    if (is("SUM") || is("AVERAGE") || is("MAX") || is("MIN") || is("COUNT") || is("COUNTA") || is("PRODUCT"))
        return aggregate(node);
    if (is("IF"))
        return condition(node);
    if (is("AND") || is("OR"))
        return logical(node);
    if (is("TRUE") || is("FALSE"))
        return CellValue::boolean(is("TRUE"));
    if (is("NA"))
        return CellValue::error(CellError::NA);
    if (is("ISBLANK") || is("ISERROR") || is("ISNA")) {
        const CellValue value = evaluate(*node.args[0]);
        if (is("ISBLANK"))
            return CellValue::boolean(value.isEmpty() && unwrapParens(*node.args[0]).kind == Kind::Ref);
        return CellValue::boolean(is("ISERROR") ? value.isError()
                                                : value.isError() && value.asError() == CellError::NA);
    }
    if (is("NOT")) {
        bool truth = false;
        if (const CellValue failure = truthOf(evaluate(*node.args[0]), &truth); failure.isError())
            return failure;
        return CellValue::boolean(!truth);
    }
    if (is("TEXT") || is("LEN") || is("LEFT") || is("RIGHT") || is("MID") || is("CONCATENATE") || is("UPPER")
        || is("LOWER") || is("TRIM") || is("VALUE"))
        return textFunction(node);
    // The functions left all take a number first; a text that does not read as a number is #VALUE!
    // here before any function runs.
    double number = 0;
    if (const CellValue failure = scalarNumber(*node.args[0], &number); failure.isError())
        return failure;
    if (is("ABS"))
        return numberResult(std::fabs(number));
    if (is("INT"))
        return numberResult(std::floor(number));
    if (is("SIGN"))
        return CellValue::number(number > 0 ? 1 : number < 0 ? -1 : 0);
    if (is("SQRT"))
        return number < 0 ? CellValue::error(CellError::Num) : numberResult(std::sqrt(number));
    // With no second argument, second stays 0, so ROUND(x) rounds to whole numbers.
    double second = 0;
    if (node.args.size() > 1)
        if (const CellValue failure = scalarNumber(*node.args[1], &second); failure.isError())
            return failure;
    if (is("TRUNC") || is("ROUNDDOWN"))
        return numberResult(formulafunctions::truncDecimal(number, clampedDigits(second)));
    if (is("ROUND"))
        return numberResult(formulafunctions::roundDecimal(number, clampedDigits(second)));
    if (is("ROUNDUP"))
        return numberResult(formulafunctions::roundAwayDecimal(number, clampedDigits(second)));
    // MOD: the remainder takes the divisor's sign.
    if (second == 0)
        return CellValue::error(CellError::Div0);
    // floor makes the sign follow the divisor: MOD(-7, 3) is -7 - 3*(-3) = 2, and MOD(7, -3) is 7
    // - 9 = -2.
    return numberResult(number - second * std::floor(number / second));
}

// AND and OR: numbers and logical values in ranges count, texts and empty
// cells there are skipped; arguments written out must read as conditions.
// Nothing to count is #VALUE!.
CellValue FormulaEvaluator::logical(const FormulaNode &node) const
{
    const bool all = node.text == QLatin1String("AND");
    bool result = all;
    bool counted = false;
    CellValue failure;
    for (const auto &argument : node.args) {
        const FormulaNode &arg = unwrapParens(*argument);
        // Only an area is walked as a range; a single reference goes through evaluate below, so
        // text in it must read as TRUE or FALSE, while text inside an area is skipped.
        if (arg.kind == Kind::Area) {
            const CellSource *source = sourceOf(arg);
            if (!source)
                return CellValue::error(CellError::Ref);
            source->visitRange(areaOf(arg), [&](const CellValue &value) {
                if (value.isError()) {
                    failure = value;
                    return false;
                }
                if (value.type() == CellValue::Type::Number || value.type() == CellValue::Type::Bool) {
                    counted = true;
                    // The first error met in the range is kept in failure and stops the visit, and
                    // the check after the branch returns it.
                    result = all ? result && value.asNumber() != 0 : result || value.asNumber() != 0;
                }
                return true;
            });
        } else {
            const CellValue value = evaluate(arg);
            // An empty value, such as a blank referenced cell or a left-out argument, neither
            // counts nor fails.
            if (value.isEmpty())
                continue;
            bool truth = false;
            failure = truthOf(value, &truth);
            // counted is set only when the value read as a condition; a failing value is returned
            // just below.
            counted = counted || !failure.isError();
            result = all ? result && truth : result || truth;
        }
        if (failure.isError())
            return failure;
    }
    // AND over a range of texts only, with nothing else, counts nothing and so is #VALUE!.
    return counted ? CellValue::boolean(result) : CellValue::error(CellError::Value);
}

// The text functions read their texts as the "&" operator does: numbers in
// general format, TRUE/FALSE; an error passes through.
CellValue FormulaEvaluator::textFunction(const FormulaNode &node) const
{
    const QString &name = node.text;
    const auto is = [&name](const char *candidate) { return name == QLatin1String(candidate); };
    std::vector<CellValue> values;
    for (const auto &arg : node.args) {
        // Every argument is evaluated first, and the first error among them is returned before any
        // function runs.
        values.push_back(evaluate(*arg));
        if (values.back().isError())
            return values.back();
    }
    if (is("CONCATENATE")) {
        QString joined;
        for (const CellValue &value : values)
            joined += value.toText();
        return CellValue::text(joined);
    }
    // The first argument's text serves every function below.
    const QString text = values[0].toText();
    if (is("TEXT")) {
        // A text that reads as a number is formatted as that number.
        double number = 0;
        CellValue value = values[0];
        // TEXT("12", "0.00") formats the number 12, and an empty value is formatted as 0; any
        // other text is passed to numberformat::format as it is.
        if (value.type() == CellValue::Type::Text && parseNumberText(value.asText(), &number))
            value = CellValue::number(number);
        else if (value.isEmpty())
            value = CellValue::number(0);
        return CellValue::text(numberformat::format(value, values[1].toText()));
    }
    if (is("VALUE")) {
        double number = 0;
        if (values[0].type() == CellValue::Type::Number)
            return values[0];
        // A number is returned unchanged; anything else goes through its text, so TRUE, an empty
        // value or "abc" give #VALUE!.
        return parseNumberText(text, &number) ? CellValue::number(number) : CellValue::error(CellError::Value);
    }
    if (is("LEN"))
        return CellValue::number(double(text.size()));
    if (is("UPPER"))
        return CellValue::text(text.toUpper());
    if (is("LOWER"))
        return CellValue::text(text.toLower());
    if (is("TRIM"))
        return CellValue::text(trimmed(text));
    // LEFT, RIGHT and MID count characters; a count below 0, or MID from
    // before the first character, is #VALUE!.
    std::vector<double> counts;
    for (std::size_t i = 1; i < values.size(); ++i) {
        double number = 0;
        if (const CellValue failure = toNumber(values[i], &number); failure.isError())
            return failure;
        // Counts are truncated, so LEFT("abc", 2.7) keeps 2 characters; a count text such as "2"
        // reads as 2 through toNumber.
        counts.push_back(std::trunc(number));
    }
    const double limit = double(text.size());
    if (is("MID")) {
        if (counts[0] < 1 || counts[1] < 0)
            return CellValue::error(CellError::Value);
        // A start past the end gives "", and the length is cut to the text's size before
        // conversion: MID("abcdef", 3, 2) is "cd".
        if (counts[0] > limit)
            return CellValue::text({});
        return CellValue::text(text.mid(qsizetype(counts[0]) - 1, qsizetype(std::min(counts[1], limit))));
    }
    // LEFT and RIGHT without a count keep one character; a count above the length keeps the whole
    // text.
    const double count = counts.empty() ? 1 : counts[0];
    if (count < 0)
        return CellValue::error(CellError::Value);
    const qsizetype kept = qsizetype(std::min(count, limit));
    return CellValue::text(is("LEFT") ? text.left(kept) : text.right(kept));
}

// SUM, AVERAGE, MAX, MIN, PRODUCT and COUNT: numbers in ranges and
// references count, their texts and logical values are skipped; values
// written as arguments count when they read as numbers; the first error met
// is the result (COUNT counts what it can and stops at nothing). COUNTA
// counts every value that is not empty, errors too.
CellValue FormulaEvaluator::aggregate(const FormulaNode &node) const
{
    const QString &name = node.text;
    const bool counting = name == QLatin1String("COUNT") || name == QLatin1String("COUNTA");
    const bool countAll = name == QLatin1String("COUNTA");
    double sum = 0;
    double product = 1;
    // The infinities mean the first number added sets low and high.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    long long count = 0;
    // Every kept number updates all of the running results at once, so one pass over the arguments
    // serves whichever function was called.
    auto add = [&](double value) {
        sum += value;
        product *= value;
        low = std::min(low, value);
        high = std::max(high, value);
        ++count;
    };
    for (const auto &argument : node.args) {
        const FormulaNode &arg = unwrapParens(*argument);
        CellValue failure;
        // A single reference is walked like an area, so its text or logical value is skipped
        // rather than converted.
        if (arg.kind == Kind::Ref || arg.kind == Kind::Area) {
            const CellSource *source = sourceOf(arg);
            if (!source)
                return CellValue::error(CellError::Ref);
            source->visitRange(areaOf(arg), [&](const CellValue &value) {
                // COUNTA counts every cell that visitRange reports, errors included.
                if (countAll) {
                    ++count;
                } else if (value.isError() && !counting) {
                    failure = value;
                    return false;
                } else if (value.type() == CellValue::Type::Number) {
                    add(value.asNumber());
                }
                return true;
            });
        } else if (countAll) {
            // For COUNTA, a written argument counts unless it was left out.
            count += arg.kind == Kind::Missing ? 0 : 1;
        } else {
            double number = 0;
            failure = toNumber(evaluate(arg), &number);
            if (!failure.isError())
                add(number);
            else if (counting)
                failure = {};
        }
        if (failure.isError())
            return failure;
    }
    if (counting)
        return CellValue::number(double(count));
    if (name == QLatin1String("SUM"))
        return numberResult(sum);
    // PRODUCT of nothing is 0 rather than the starting 1.
    if (name == QLatin1String("PRODUCT"))
        return numberResult(count == 0 ? 0 : product);
    if (name == QLatin1String("AVERAGE"))
        return count == 0 ? CellValue::error(CellError::Div0) : numberResult(sum / double(count));
    // MAX and MIN of nothing are 0: over 2, "x" and 5 in a range, MAX adds 2 and 5 and gives 5.
    if (count == 0)
        return CellValue::number(0);
    return numberResult(name == QLatin1String("MAX") ? high : low);
}

// IF: a number or logical value is true when not 0, an empty cell is false,
// the texts TRUE and FALSE count as such; an error passes through. A branch
// that is not there gives the test's logical value; one written empty gives 0.
CellValue FormulaEvaluator::condition(const FormulaNode &node) const
{
    bool truth = false;
    if (const CellValue failure = truthOf(evaluate(*node.args[0]), &truth); failure.isError())
        return failure;
    const std::size_t branch = truth ? 1 : 2;
    // Only the chosen branch is evaluated; IF(FALSE, 1) has no third argument and so gives FALSE.
    if (branch >= node.args.size())
        return CellValue::boolean(truth);
    // IF(TRUE, , 2) has a left-out second argument and gives 0, not an empty value.
    if (node.args[branch]->kind == Kind::Missing)
        return CellValue::number(0);
    return evaluate(*node.args[branch]);
}

CellValue FormulaEvaluator::scalarNumber(const FormulaNode &node, double *number) const
{
    // Coerces like any arithmetic operand: an empty value is 0, TRUE is 1, and a text must read as
    // a number.
    return toNumber(evaluate(node), number);
}
