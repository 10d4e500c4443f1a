/*
 * Parses a filter text into a tree once, binds it to a dataset's columns, then tests rows against
 * it. Tokenizer splits the text. Parser builds the tree by recursive descent: or binds loosest,
 * then and, then not and parentheses, with one comparison at the bottom. bind finds each field by
 * name and coerces each literal compared with a field into that field's stored form, and matches
 * walks the tree for one row. bind must run before matches, because field nodes have no column
 * until then. Syntax and lookup problems throw DataSetError.
 */
#include "filterexpression.h"

#include "datasetexception.h"
#include "fieldvalue.h"

#include <vector>

namespace {

enum class Op { Or, And, Not, Eq, Ne, Lt, Gt, Le, Ge, Field, Literal };

struct Token {
    // run appends one End token after the last real token, so peek never runs past the list.
    enum Kind { Name, Text, Number, Symbol, End } kind = End;
    QString text;
};

[[noreturn]] void syntaxError(const QString &filter, const QString &what)
{
    throw DataSetError(QStringLiteral("Filter expression '%1': %2").arg(filter, what));
}

class Tokenizer
{
public:
    explicit Tokenizer(const QString &text) : text_(text) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // skipSpace returns false at the end of the text, so each call of next starts on a
        // non-space character.
        while (skipSpace())
            tokens.push_back(next());
        tokens.push_back(Token{});
        return tokens;
    }

private:
    bool skipSpace()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        return pos_ < text_.size();
    }

    Token next()
    {
        const QChar c = text_[pos_];
        if (c == QLatin1Char('\''))
            return quoted();
        if (c == QLatin1Char('['))
            return bracketed();
        // A number starts with a digit, or with a dot followed by a digit, so ".5" is a number
        // while a lone dot falls through to symbol and is refused.
        if (c.isDigit() || (c == QLatin1Char('.') && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit()))
            return number();
        if (c.isLetter() || c == QLatin1Char('_'))
            return name();
        return symbol();
    }

    Token quoted()
    {
        QString value;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] != QLatin1Char('\'')) {
                value += text_[pos_];
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('\'')) {
                value += QLatin1Char('\'');
                ++pos_;
            } else {
                ++pos_;
                return {Token::Text, value};
            }
        }
        // Reached only when the text ends before a closing quote.
        syntaxError(text_, QStringLiteral("a quoted text is not closed"));
    }

    Token bracketed()
    {
        const qsizetype end = text_.indexOf(QLatin1Char(']'), pos_);
        if (end < 0)
            syntaxError(text_, QStringLiteral("a [field name] is not closed"));
        // The name between brackets is taken as written, spaces and all, with no escape for ']'.
        Token token{Token::Name, text_.mid(pos_ + 1, end - pos_ - 1)};
        pos_ = end + 1;
        return token;
    }

    Token number()
    {
        const qsizetype start = pos_;
        // Digits and dots are taken greedily, so "1.2.3" is one token, which the parser's number()
        // later refuses.
        while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.')))
            ++pos_;
        return {Token::Number, text_.mid(start, pos_ - start)};
    }

    Token name()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == QLatin1Char('_')))
            ++pos_;
        return {Token::Name, text_.mid(start, pos_ - start)};
    }

    Token symbol()
    {
        // Two-character symbols come first so that "<=" becomes one token rather than "<" followed
        // by "=".
        static const char *const symbols[] = {"<>", "<=", ">=", "=", "<", ">", "(", ")", "-"};
        for (const char *s : symbols) {
            const QLatin1String sym(s);
            if (QStringView(text_).mid(pos_).startsWith(sym)) {
                pos_ += sym.size();
                return {Token::Symbol, sym};
            }
        }
        // Any character not recognised above, such as '+' or '*', ends up here.
        syntaxError(text_, QStringLiteral("unexpected character '%1'").arg(text_[pos_]));
    }

    const QString &text_;
    qsizetype pos_ = 0;
};

} // namespace

struct FilterExpression::Node {
    Op op = Op::Literal;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    QString name;      // Field
    QVariant value;    // Literal (after bind: in the stored form of the compared field)
    int index = -1;    // Field, after bind
    FieldDef def;      // Field, after bind

    // Relies on Eq through Ge being consecutive in Op.
    bool isComparison() const { return op >= Op::Eq && op <= Op::Ge; }
};

namespace {

using Node = FilterExpression::Node;

std::unique_ptr<Node> makeNode(Op op, std::unique_ptr<Node> left = {}, std::unique_ptr<Node> right = {})
{
    auto node = std::make_unique<Node>();
    node->op = op;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

class Parser
{
public:
    explicit Parser(const QString &text) : text_(text), tokens_(Tokenizer(text).run()) {}

    std::unique_ptr<Node> run()
    {
        // An empty or all-space filter is refused.
        if (peek().kind == Token::End)
            syntaxError(text_, QStringLiteral("it is empty"));
        auto root = expr();
        // The expression must use every token: in "a = 1 b" parsing stops at b, which is reported.
        if (peek().kind != Token::End)
            syntaxError(text_, QStringLiteral("unexpected '%1'").arg(peek().text));
        return root;
    }

private:
    const Token &peek() const { return tokens_[pos_]; }
    bool isKeyword(const char *word) const
    {
        return peek().kind == Token::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol);
    }

    std::unique_ptr<Node> expr()
    {
        auto node = conjunct();
        // The loop builds left-nested trees, so "a = 1 or b = 2 or c = 3" groups the first two
        // first.
        while (isKeyword("or")) {
            ++pos_;
            node = makeNode(Op::Or, std::move(node), conjunct());
        }
        return node;
    }

    std::unique_ptr<Node> conjunct()
    {
        auto node = negation();
        while (isKeyword("and")) {
            ++pos_;
            node = makeNode(Op::And, std::move(node), negation());
        }
        return node;
    }

    std::unique_ptr<Node> negation()
    {
        if (isKeyword("not")) {
            ++pos_;
            // not takes the next negation, so it binds tighter than and, and "not not x = 1" nests
            // twice.
            return makeNode(Op::Not, negation());
        }
        // Parentheses group whole expressions only: "(a) = 1" is refused because a comparison is
        // expected after a.
        if (isSymbol("(")) {
            ++pos_;
            auto node = expr();
            if (!isSymbol(")"))
                syntaxError(text_, QStringLiteral("a ')' is missing"));
            ++pos_;
            return node;
        }
        return comparison();
    }

    std::unique_ptr<Node> comparison()
    {
        auto left = operand();
        // The tokenizer already made "<=" and ">=" single tokens, and isSymbol compares the whole
        // token, so "<" listed before "<=" does not catch them.
        static const std::pair<const char *, Op> ops[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt},
                                                          {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        for (const auto &[symbol, op] : ops) {
            if (isSymbol(symbol)) {
                ++pos_;
                return makeNode(op, std::move(left), operand());
            }
        }
        // Names the operand just read, the token before the one that is not an operator.
        syntaxError(text_, QStringLiteral("a comparison is expected after '%1'").arg(tokens_[pos_ - 1].text));
    }

    std::unique_ptr<Node> operand()
    {
        const Token token = peek();
        ++pos_;
        auto node = makeNode(Op::Literal);
        switch (token.kind) {
        case Token::Text:
            node->value = token.text;
            return node;
        case Token::Number:
            return number(token.text, false);
        case Token::Symbol:
            // A minus is a sign only in front of a number token, with or without space between, so
            // "- 5" and "-5" both give -5; a minus anywhere else is refused.
            if (token.text == QLatin1String("-") && peek().kind == Token::Number) {
                ++pos_;
                return number(tokens_[pos_ - 1].text, true);
            }
            break;
        case Token::Name:
            // A name spelled true or false in any case, bracketed or not, becomes a Boolean
            // literal rather than a field.
            if (token.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || token.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                node->value = token.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                return node;
            }
            node->op = Op::Field;
            node->name = token.text;
            return node;
        case Token::End:
            syntaxError(text_, QStringLiteral("it ends where a value is expected"));
        }
        syntaxError(text_, QStringLiteral("unexpected '%1'").arg(token.text));
    }

    std::unique_ptr<Node> number(const QString &text, bool negative)
    {
        bool ok = false;
        // Example: the token "1.2.3" fails here and is reported as not a number.
        const double value = text.toDouble(&ok);
        if (!ok)
            syntaxError(text_, QStringLiteral("'%1' is not a number").arg(text));
        auto node = makeNode(Op::Literal);
        node->value = negative ? -value : value;
        return node;
    }

    const QString &text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

void bindOperand(Node &node, const FieldDefs &fields)
{
    if (node.op != Op::Field)
        return;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // The first column whose name matches, ignoring case, is taken; no match throws.
        if (fields[i].name.compare(node.name, Qt::CaseInsensitive) == 0) {
            node.index = int(i);
            node.def = fields[i];
            return;
        }
    }
    throw DataSetError(QStringLiteral("Field '%1' not found").arg(node.name));
}

// The literal of a field comparison takes the field's type, once, at bind time.
void bindComparison(Node &node, const FieldDefs &fields)
{
    bindOperand(*node.left, fields);
    bindOperand(*node.right, fields);
    // When both sides are fields or both are literals, one of these picks the wrong kind of node,
    // and the test below returns without coercing anything.
    Node *field = node.left->op == Op::Field ? node.left.get() : node.right.get();
    Node *literal = node.left->op == Op::Literal ? node.left.get() : node.right.get();
    if (field->op != Op::Field || literal->op != Op::Literal)
        return;
    FieldDef wide = field->def;
    // Example: "Amount > '12'" on a Float field turns the text '12' into the double 12 once; 'abc'
    // there throws DataSetError at bind time. Empty text against a Text field becomes an empty
    // value.
    wide.size = 0x7fffffff; // a literal is compared as written, never cut
    literal->value = fieldvalue::coerce(wide, literal->value);
}

void bindNode(Node &node, const FieldDefs &fields)
{
    if (node.isComparison()) {
        bindComparison(node, fields);
        return;
    }
    if (node.left)
        bindNode(*node.left, fields);
    if (node.right)
        bindNode(*node.right, fields);
}

struct Operand {
    QVariant value;
    const FieldDef *def = nullptr;
};

Operand valueOf(const Node &node, const Node &other, const RowTable &rows, std::size_t row)
{
    if (node.op == Op::Field)
        return {rows.at(row, node.index), &node.def};
    // A literal borrows the definition of the field on the other side, so both values are compared
    // by that field's type.
    return {node.value, other.op == Op::Field ? &other.def : nullptr};
}

// The comparison's sign, or nothing when an empty non-text value takes part.
std::optional<int> compareOperands(const Operand &a, const Operand &b)
{
    const FieldDef *def = a.def ? a.def : b.def;
    const bool text = def ? def->type == FieldType::Text : false;
    QVariant x = a.value;
    QVariant y = b.value;
    if (text) {
        // Text comparisons read an empty value as "", so "Name = ''" matches rows whose Name is
        // empty.
        x = x.isNull() ? QString() : x.toString();
        y = y.isNull() ? QString() : y.toString();
        return x.toString().compare(y.toString());
    }
    // For any other type an empty value leaves no sign, and evaluate then makes every operator
    // false, <> included.
    if (x.isNull() || y.isNull())
        return std::nullopt;
    if (def)
        return fieldvalue::compare(*def, x, y);
    // Two literals: numbers by value, anything else by its text.
    bool xNumber = false;
    bool yNumber = false;
    const double xd = x.toDouble(&xNumber);
    const double yd = y.toDouble(&yNumber);
    // Example: literals 10 and '9' both read as numbers, so 10 > '9' holds; if either side does
    // not read as a number, the texts are compared.
    if (xNumber && yNumber)
        return xd < yd ? -1 : (yd < xd ? 1 : 0);
    return x.toString().compare(y.toString());
}

bool evaluate(const Node &node, const RowTable &rows, std::size_t row)
{
    switch (node.op) {
    case Op::Or:
        // || and && stop early, so the right side is not evaluated once the left decides.
        return evaluate(*node.left, rows, row) || evaluate(*node.right, rows, row);
    case Op::And:
        return evaluate(*node.left, rows, row) && evaluate(*node.right, rows, row);
    case Op::Not:
        return !evaluate(*node.left, rows, row);
    case Op::Field:
    case Op::Literal:
        return false;
    default:
        break;
    }
    const std::optional<int> sign =
        compareOperands(valueOf(*node.left, *node.right, rows, row), valueOf(*node.right, *node.left, rows, row));
    if (!sign)
        return false;
    switch (node.op) {
    case Op::Eq:
        return *sign == 0;
    case Op::Ne:
        return *sign != 0;
    case Op::Lt:
        return *sign < 0;
    case Op::Gt:
        return *sign > 0;
    case Op::Le:
        return *sign <= 0;
    case Op::Ge:
        return *sign >= 0;
    default:
        return false;
    }
}

} // namespace

// Parsing happens in the constructor, so a malformed filter throws DataSetError before the object
// exists.
FilterExpression::FilterExpression(const QString &text) : root_(Parser(text).run()) {}

FilterExpression::~FilterExpression() = default;

void FilterExpression::bind(const FieldDefs &fields)
{
    // Resolves field names and coerces literals; a missing field or an unconvertible literal
    // throws here.
    bindNode(*root_, fields);
}

bool FilterExpression::matches(const RowTable &rows, std::size_t row) const
{
    // row is an index into rows, read through each field node's bound column.
    return evaluate(*root_, rows, row);
}
