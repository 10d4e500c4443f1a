/*
 * Parses formula text by recursive descent, with one method per precedence level from comparison,
 * the loosest, through &, + and -, * and /, ^, postfix % and prefix sign down to primary; each
 * level loops over its operator, so chains build left-leaning trees. All methods share one cursor,
 * pos_; take skips blanks and consumes a token only when it matches, and several rules save and
 * restore pos_ to look ahead. A nullptr from any rule makes every rule above it return nullptr, so
 * parse returns nullptr, and failed_ marks a bound that was passed. nesting_ bounds recursion
 * while parsing, and each node's depth bounds the tree that later recursive walks such as
 * formulaText descend.
 */
#include "formulaparser.h"

#include "formulafunctions.h"

#include <algorithm>

namespace {

// ASCII letters and digits, "$", "_" and "." make up cell references, function names and other
// words; letters of other scripts are read only in a sheet name before "!".
bool isWordChar(QChar c)
{
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('$') || c == QLatin1Char('_')
           || c == QLatin1Char('.');
}

std::unique_ptr<FormulaNode> leaf(FormulaNode::Kind kind)
{
    auto node = std::make_unique<FormulaNode>();
    node->kind = kind;
    return node;
}

} // namespace

std::unique_ptr<FormulaNode> FormulaParser::parse(const QString &text)
{
    // Checked before any parsing, so overlong text costs one size test.
    if (text.size() > maxTextLength)
        return nullptr;
    FormulaParser parser(text);
    NodePtr root = parser.comparison();
    parser.skipBlanks();
    // Text left over, such as the ")" in "1)", makes the whole formula fail rather than be cut
    // short.
    if (!root || parser.failed_ || parser.pos_ != text.size())
        return nullptr;
    return root;
}

void FormulaParser::skipBlanks()
{
    while (pos_ < text_.size() && text_[pos_].isSpace())
        ++pos_;
}

bool FormulaParser::take(QStringView token)
{
    skipBlanks();
    if (QStringView(text_).mid(pos_).startsWith(token)) {
        pos_ += token.size();
        return true;
    }
    return false;
}

// Called before each recursion that the text can repeat without bound (a parenthesis, a sign, a
// call); the 65th level fails the parse, so deep input stops before the stack grows further.
bool FormulaParser::enter()
{
    if (++nesting_ > maxNesting) {
        failed_ = true;
        return false;
    }
    return true;
}

FormulaParser::NodePtr FormulaParser::binary(NodePtr left, const QString &op, NodePtr right)
{
    if (!left || !right)
        return nullptr;
    auto node = leaf(FormulaNode::Kind::Binary);
    node->text = op;
    // Depth counts levels: 1+2+3 builds +(+(1,2),3) with depth 3, so a long chain parses in a loop
    // but its tree still deepens with its length and is stopped at maxDepth.
    node->depth = std::max(left->depth, right->depth) + 1;
    if (node->depth > maxDepth) {
        failed_ = true;
        return nullptr;
    }
    node->args.push_back(std::move(left));
    node->args.push_back(std::move(right));
    return node;
}

FormulaParser::NodePtr FormulaParser::wrap(FormulaNode::Kind kind, NodePtr inner, const QString &text)
{
    if (!inner)
        return nullptr;
    auto node = leaf(kind);
    node->text = text;
    node->depth = inner->depth + 1;
    if (node->depth > maxDepth) {
        failed_ = true;
        return nullptr;
    }
    node->args.push_back(std::move(inner));
    return node;
}

FormulaParser::NodePtr FormulaParser::comparison()
{
    NodePtr left = concatenation();
    // Longer operators first, so "<=" is not read as "<".
    static const QString ops[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                  QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">")};
    while (left && !failed_) {
        // take consumes the operator it matches, so find_if stops at the first match with pos_
        // already past it.
        const QString *found = std::find_if(std::begin(ops), std::end(ops), [this](const QString &op) { return take(op); });
        if (found == std::end(ops))
            break;
        // Comparisons chain from the left: 1<2=TRUE is (1<2)=TRUE.
        left = binary(std::move(left), *found, concatenation());
    }
    return left;
}

FormulaParser::NodePtr FormulaParser::concatenation()
{
    NodePtr left = additive();
    while (left && !failed_ && take(u"&"))
        left = binary(std::move(left), QStringLiteral("&"), additive());
    return left;
}

FormulaParser::NodePtr FormulaParser::additive()
{
    NodePtr left = multiplicative();
    while (left && !failed_) {
        if (take(u"+"))
            left = binary(std::move(left), QStringLiteral("+"), multiplicative());
        else if (take(u"-"))
            left = binary(std::move(left), QStringLiteral("-"), multiplicative());
        else
            break;
    }
    return left;
}

FormulaParser::NodePtr FormulaParser::multiplicative()
{
    NodePtr left = power();
    while (left && !failed_) {
        if (take(u"*"))
            left = binary(std::move(left), QStringLiteral("*"), power());
        else if (take(u"/"))
            left = binary(std::move(left), QStringLiteral("/"), power());
        else
            break;
    }
    return left;
}

// "^" groups from the left, as in a spreadsheet: 2^3^2 is 64.
FormulaParser::NodePtr FormulaParser::power()
{
    NodePtr left = percent();
    while (left && !failed_ && take(u"^"))
        left = binary(std::move(left), QStringLiteral("^"), percent());
    return left;
}

FormulaParser::NodePtr FormulaParser::percent()
{
    NodePtr operand = unary();
    // Each "%" wraps the operand once more: 50%% is Percent(Percent(50)).
    while (operand && !failed_ && take(u"%"))
        operand = wrap(FormulaNode::Kind::Percent, std::move(operand));
    return operand;
}

// Negation binds tighter than "^": -2^2 is 4.
FormulaParser::NodePtr FormulaParser::unary()
{
    // "-" is tried before "+"; the sign applies to a whole further unary, so "--1" nests two Unary
    // nodes, and enter bounds long runs of signs.
    for (const char16_t sign : {u'-', u'+'}) {
        if (!take(QStringView(&sign, 1)))
            continue;
        if (!enter())
            return nullptr;
        NodePtr operand = wrap(FormulaNode::Kind::Unary, unary(), QString(QChar(sign)));
        leave();
        return operand;
    }
    return primary();
}

FormulaParser::NodePtr FormulaParser::primary()
{
    skipBlanks();
    const QChar c = peek();
    // The Paren node keeps the grouping, so formulaText writes it back, and the closing
    // parenthesis must follow the inner expression.
    if (c == QLatin1Char('(')) {
        ++pos_;
        if (!enter())
            return nullptr;
        NodePtr inner = comparison();
        leave();
        if (!take(u")"))
            return nullptr;
        return wrap(FormulaNode::Kind::Paren, std::move(inner));
    }
    if (c == QLatin1Char('"'))
        return stringLiteral();
    if (c == QLatin1Char('\''))
        return quotedSheetReference();
    if (c == QLatin1Char('#'))
        return errorLiteral();
    if (c.isDigit() || c == QLatin1Char('.'))
        return numberLiteral();
    // This scan comes before word, whose ASCII-only scan would stop at the first letter of another
    // script; without a "!" the cursor has not moved, and the character goes on to word.
    if (c.isLetter() || c == QLatin1Char('_')) {
        // A sheet's name in letters of any script, as in 其他!A1.
        qsizetype end = pos_;
        while (end < text_.size() && (text_[end].isLetterOrNumber() || text_[end] == QLatin1Char('_')))
            ++end;
        if (end < text_.size() && text_[end] == QLatin1Char('!')) {
            const QString sheet = text_.mid(pos_, end - pos_);
            pos_ = end;
            return sheetReference(sheet);
        }
    }
    if (isWordChar(c))
        return word();
    // Anything else where an operand belongs, such as ")", "," or the end of the text, is no
    // operand.
    return nullptr;
}

FormulaParser::NodePtr FormulaParser::numberLiteral()
{
    const qsizetype start = pos_;
    // Digits and points only; "1.2.3" is scanned whole and left to parseNumberText.
    while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.')))
        ++pos_;
    // An exponent is taken only with a digit after its optional sign; in "2e" or "2e+" the letter
    // stays unread, and since nothing else consumes it, the parse fails.
    if (pos_ < text_.size() && (text_[pos_] == QLatin1Char('e') || text_[pos_] == QLatin1Char('E'))) {
        qsizetype exponent = pos_ + 1;
        if (exponent < text_.size() && (text_[exponent] == QLatin1Char('+') || text_[exponent] == QLatin1Char('-')))
            ++exponent;
        if (exponent < text_.size() && text_[exponent].isDigit()) {
            pos_ = exponent;
            while (pos_ < text_.size() && text_[pos_].isDigit())
                ++pos_;
        }
    }
    double value = 0;
    if (!parseNumberText(text_.mid(start, pos_ - start), &value))
        return nullptr;
    auto node = leaf(FormulaNode::Kind::Number);
    node->number = value;
    return node;
}

FormulaParser::NodePtr FormulaParser::stringLiteral()
{
    QString value;
    ++pos_; // opening quote
    while (pos_ < text_.size()) {
        // A doubled quote stands for one quote: "a""b" reads as a"b. Reaching the end without a
        // closing quote gives no literal.
        const QChar c = text_[pos_++];
        if (c != QLatin1Char('"')) {
            value += c;
            continue;
        }
        if (peek() != QLatin1Char('"')) {
            auto node = leaf(FormulaNode::Kind::Text);
            node->text = value;
            return node;
        }
        value += c; // "" inside a string is one quote
        ++pos_;
    }
    return nullptr;
}

FormulaParser::NodePtr FormulaParser::errorLiteral()
{
    // The first name in this list that the text begins with, in any case, is taken.
    for (const CellError error : {CellError::Null, CellError::Div0, CellError::Value, CellError::Ref, CellError::Name,
                                  CellError::Num, CellError::NA}) {
        const QString name = errorName(error);
        if (QStringView(text_).mid(pos_).startsWith(name, Qt::CaseInsensitive)) {
            pos_ += name.size();
            auto node = leaf(FormulaNode::Kind::Error);
            node->error = error;
            return node;
        }
    }
    return nullptr;
}

// A reference to another sheet: the sheet's name, "!", a cell or an area.
FormulaParser::NodePtr FormulaParser::sheetReference(const QString &sheet)
{
    // Every caller leaves pos_ on the "!".
    ++pos_; // "!"
    const qsizetype start = pos_;
    while (pos_ < text_.size() && isWordChar(text_[pos_]))
        ++pos_;
    CellRef first;
    // An empty name, as in ''!A1, and text after "!" that is not a cell reference both give
    // nullptr.
    if (sheet.isEmpty() || !parseCellRef(text_.mid(start, pos_ - start), &first))
        return nullptr;
    NodePtr node = reference(first);
    // The sheet goes on the Ref or Area node as a whole; an area's second corner is read without a
    // sheet of its own.
    if (node)
        node->sheet = sheet;
    return node;
}

// 'My sheet'!A1: a quote inside the name is written twice.
FormulaParser::NodePtr FormulaParser::quotedSheetReference()
{
    QString sheet;
    ++pos_; // opening quote
    while (pos_ < text_.size()) {
        const QChar c = text_[pos_++];
        if (c != QLatin1Char('\'')) {
            sheet += c;
            continue;
        }
        // A lone quote closes the name, and "!" must follow it: 'a''b'!A1 names the sheet a'b.
        if (peek() != QLatin1Char('\''))
            return peek() == QLatin1Char('!') ? sheetReference(sheet) : nullptr;
        sheet += c;
        ++pos_;
    }
    return nullptr;
}

// A cell, or an area when ":" and a second cell follow.
FormulaParser::NodePtr FormulaParser::reference(const CellRef &first)
{
    // take skips blanks before testing for ":"; without a colon, pos_ goes back to just after the
    // cell.
    const qsizetype beforeColon = pos_;
    if (take(u":")) {
        skipBlanks();
        const qsizetype secondStart = pos_;
        while (pos_ < text_.size() && isWordChar(text_[pos_]))
            ++pos_;
        CellRef second;
        // Once a colon is read, the second corner must be a cell reference; the parser does not
        // fall back to a single cell.
        if (!parseCellRef(text_.mid(secondStart, pos_ - secondStart), &second))
            return nullptr;
        auto node = leaf(FormulaNode::Kind::Area);
        // Stored with the smaller corner first, as the sheet writes areas.
        node->ref = first;
        node->ref2 = second;
        // Columns and rows are ordered separately, each together with its "$" flag: C1:A3 is
        // stored as A1:C3.
        if (first.col > second.col)
            std::swap(node->ref.col, node->ref2.col), std::swap(node->ref.absCol, node->ref2.absCol);
        if (first.row > second.row)
            std::swap(node->ref.row, node->ref2.row), std::swap(node->ref.absRow, node->ref2.absRow);
        return node;
    }
    pos_ = beforeColon;
    auto node = leaf(FormulaNode::Kind::Ref);
    node->ref = first;
    return node;
}

FormulaParser::NodePtr FormulaParser::word()
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && isWordChar(text_[pos_]))
        ++pos_;
    const QString name = text_.mid(start, pos_ - start);
    // A word right before "!" is a sheet name that primary's scan stopped short of, such as
    // My.Sheet!A1 with its ".".
    if (peek() == QLatin1Char('!'))
        return sheetReference(name);
    const qsizetype afterWord = pos_;
    // Blanks may stand between a function's name and "(", as in SUM (1); when no "(" follows, pos_
    // returns to the end of the word.
    skipBlanks();
    // The call test comes before the cell reference and TRUE/FALSE tests, so TRUE() is a call with
    // no arguments.
    if (peek() == QLatin1Char('('))
        return call(name.toUpper());
    pos_ = afterWord;
    CellRef first;
    if (parseCellRef(name, &first))
        return reference(first);
    const QString upper = name.toUpper();
    // Reached only when the word is not a cell reference; case is ignored, so true and True give a
    // Bool.
    if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
        auto node = leaf(FormulaNode::Kind::Bool);
        node->number = upper == QLatin1String("TRUE") ? 1 : 0;
        return node;
    }
    if (name[0].isDigit() || name[0] == QLatin1Char('.'))
        return nullptr;
    // Any other word is kept in upper case as a Name node.
    auto node = leaf(FormulaNode::Kind::Name);
    node->text = upper;
    return node;
}

FormulaParser::NodePtr FormulaParser::call(const QString &name)
{
    // Consumes the "(" that word already saw.
    take(u"(");
    if (!enter())
        return nullptr;
    auto node = leaf(FormulaNode::Kind::Call);
    node->text = name;
    skipBlanks();
    // F() has no arguments, while F(,) has two Missing ones.
    if (peek() != QLatin1Char(')')) {
        do {
            skipBlanks();
            // A left-out argument, as in ROUND(1,) or IF(A1,,2), becomes a Missing leaf and counts
            // toward the signature's range.
            NodePtr arg = (peek() == QLatin1Char(',') || peek() == QLatin1Char(')')) ? leaf(FormulaNode::Kind::Missing)
                                                                                       : comparison();
            if (!arg || failed_)
                return nullptr;
            // The call stands one level above its deepest argument.
            node->depth = std::max(node->depth, arg->depth + 1);
            node->args.push_back(std::move(arg));
        } while (take(u","));
    }
    leave();
    if (!take(u")") || node->depth > maxDepth)
        return nullptr;
    // A known function with the wrong number of arguments is no formula.
    const formulafunctions::Signature *signature = formulafunctions::find(name);
    const int count = int(node->args.size());
    // MOD(1) gives nullptr because MOD takes exactly 2 arguments, while a name not in the table,
    // such as FOO(1,2,3), is kept with any count.
    if (signature && (count < signature->minArgs || count > signature->maxArgs))
        return nullptr;
    return node;
}
