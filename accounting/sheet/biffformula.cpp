/*
 * Turns BIFF8 formula tokens, which come in postfix order, into infix formula text using a stack
 * of text entries. Each entry carries the precedence of its outermost operator, so an enclosing
 * operator adds parentheses only where they are needed. Function tokens take their names from the
 * functions table, and references are written in A1 form through CellRef. References of shared
 * formulas are shifted by the cell given in the FormulaContext, and references through the
 * reference table get a sheet prefix. Decoding gives nothing when a token is unknown, the stack
 * runs short, anything but one entry remains, an entry passes the parser's length limit, or
 * reading raises a SheetError.
 */
#include "biffformula.h"

#include "bytecursor.h"
#include "cellref.h"
#include "cellvalue.h"
#include "formulanode.h"
#include "formulaparser.h"
#include "sheeterror.h"

#include <QStringList>

#include <cmath>
#include <vector>

namespace {

// How tightly an entry binds, so that operands get parentheses only where the
// tokens' order needs them.
enum Precedence { Comparison = 1, Concatenation, Additive, Multiplicative, Power, Percent, Unary, Primary };

// One stack slot: the text of a subexpression decoded so far, and the precedence that decides
// whether an enclosing operator wraps it in parentheses.
struct Entry
{
    QString text;
    int precedence = Primary;
};

// A table row. Token 0x21 takes its argument count from fixedArgs, so rows marked -1 can only be
// used through token 0x22, which gives the count itself.
struct Function
{
    quint16 index;
    const char *name;
    int fixedArgs; // -1: the count is in the token
};

// Functions by their BIFF index. Those the sheet does not compute are named
// too, so that a formula using them keeps its text.
constexpr Function functions[] = {
    {0, "COUNT", -1},       {1, "IF", -1},          {2, "ISNA", 1},         {3, "ISERROR", 1},
    {4, "SUM", -1},         {5, "AVERAGE", -1},     {6, "MIN", -1},         {7, "MAX", -1},
    {8, "ROW", -1},         {9, "COLUMN", -1},      {10, "NA", 0},          {15, "SIN", 1},
    {16, "COS", 1},         {19, "PI", 0},          {20, "SQRT", 1},        {24, "ABS", 1},
    {25, "INT", 1},         {26, "SIGN", 1},        {27, "ROUND", 2},       {28, "LOOKUP", -1},
    {29, "INDEX", -1},      {31, "MID", 3},         {32, "LEN", 1},         {33, "VALUE", 1},
    {34, "TRUE", 0},        {35, "FALSE", 0},       {36, "AND", -1},        {37, "OR", -1},
    {38, "NOT", 1},         {39, "MOD", 2},         {48, "TEXT", 2},        {65, "DATE", 3},
    {67, "DAY", 1},         {68, "MONTH", 1},       {69, "YEAR", 1},        {74, "NOW", 0},
    {101, "HLOOKUP", -1},   {102, "VLOOKUP", -1},   {112, "LOWER", 1},      {113, "UPPER", 1},
    {115, "LEFT", -1},      {116, "RIGHT", -1},     {118, "TRIM", 1},       {129, "ISBLANK", 1},
    {169, "COUNTA", -1},    {183, "PRODUCT", -1},   {197, "TRUNC", -1},     {212, "ROUNDUP", 2},
    {213, "ROUNDDOWN", 2},  {221, "TODAY", 0},      {227, "MEDIAN", -1},    {228, "SUMPRODUCT", -1},
    {336, "CONCATENATE", -1}, {344, "SUBTOTAL", -1}, {345, "SUMIF", -1},    {346, "COUNTIF", 2},
};

// Linear search. An index not in the table gives nullptr, and the token then fails to decode.
const Function *functionOf(quint16 index)
{
    for (const Function &function : functions)
        if (function.index == index)
            return &function;
    return nullptr;
}

struct BinaryOp
{
    quint8 token;
    const char *text;
    int precedence;
};

// The binary operator tokens 0x03 to 0x0E, with the text written between the operands and their
// binding strength.
constexpr BinaryOp binaryOps[] = {
    {0x03, "+", Additive},   {0x04, "-", Additive},   {0x05, "*", Multiplicative}, {0x06, "/", Multiplicative},
    {0x07, "^", Power},      {0x08, "&", Concatenation}, {0x09, "<", Comparison},  {0x0A, "<=", Comparison},
    {0x0B, "=", Comparison}, {0x0C, ">=", Comparison},   {0x0D, ">", Comparison},  {0x0E, "<>", Comparison},
};

QString parenthesised(const Entry &entry, bool needed)
{
    return needed ? QLatin1Char('(') + entry.text + QLatin1Char(')') : entry.text;
}

// The low byte of the column field is the column, and bits 14 and 15 mark a relative column and
// row. For example, 0xC002 is column 2 with both parts relative, which A1 text writes without "$".
CellRef refOf(quint16 row, quint16 colField)
{
    CellRef ref;
    ref.row = row;
    ref.col = colField & 0x00FF;
    ref.absCol = (colField & 0x4000) == 0;
    ref.absRow = (colField & 0x8000) == 0;
    return ref;
}

// A reference of a shared formula: a relative row or column is an offset
// from the cell the formula is used in, wrapping round the sheet's edges.
CellRef relativeRefOf(quint16 row, quint16 colField, const FormulaContext &context)
{
    // A relative row field is a signed 16-bit offset: in row 10, 0xFFFF means -1, which gives row
    // 9. The column's low byte is a signed 8-bit offset, so 0xFE means two columns left. The masks
    // wrap results past either edge.
    CellRef ref = refOf(row, colField);
    if (!ref.absRow)
        ref.row = (context.row + qint16(row)) & 0xFFFF;
    if (!ref.absCol)
        ref.col = (context.col + qint8(colField & 0xFF)) & 0xFF;
    return ref;
}

class Decoder
{
public:
    Decoder(QByteArrayView tokens, const FormulaContext &context) : cursor_(tokens), context_(context) {}

    // Every byte read here is a token, and each token reads its own operand bytes. Tokens that
    // fail, or a stack that ends with other than one entry, give no text.
    std::optional<QString> run()
    {
        while (!cursor_.atEnd())
            if (!step(cursor_.u8()))
                return std::nullopt;
        if (stack_.size() != 1)
            return std::nullopt;
        return stack_.front().text;
    }

private:
    bool push(QString text, int precedence)
    {
        // Refusing long text keeps deeply nested tokens from building an entry longer than the
        // parser accepts.
        if (text.size() > FormulaParser::maxTextLength)
            return false;
        stack_.push_back({std::move(text), precedence});
        return true;
    }

    bool pop(Entry *entry)
    {
        if (stack_.empty())
            return false;
        *entry = std::move(stack_.back());
        stack_.pop_back();
        return true;
    }

    // The right operand is on top, so it is popped first. For the tokens A1 B1 C1 - -, the right
    // operand "B1-C1" has equal precedence, which gives "A1-(B1-C1)". The tokens A1 B1 - C1 - give
    // "A1-B1-C1".
    bool binary(const BinaryOp &op)
    {
        Entry right;
        Entry left;
        if (!pop(&right) || !pop(&left))
            return false;
        // Operators group from the left: an equal operator on the right needs parentheses.
        return push(parenthesised(left, left.precedence < op.precedence) + QLatin1String(op.text)
                        + parenthesised(right, right.precedence <= op.precedence),
                    op.precedence);
    }

    // The top `count` entries are the arguments, oldest first, and they are replaced by one
    // Primary entry. A count of 0 writes "NAME()".
    bool call(const char *name, int count)
    {
        if (count < 0 || std::size_t(count) > stack_.size())
            return false;
        QStringList args;
        for (std::size_t i = stack_.size() - std::size_t(count); i < stack_.size(); ++i)
            args << stack_[i].text;
        stack_.resize(stack_.size() - std::size_t(count));
        return push(QLatin1String(name) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'), Primary);
    }

    // A choose attribute is followed by data+1 16-bit jump offsets, which are skipped. Flag 0x10
    // is a SUM of the one entry on top. Every other attribute leaves the stack as it is.
    bool attribute()
    {
        const quint8 flags = cursor_.u8();
        const quint16 data = cursor_.u16();
        if (flags & 0x04) // choose: a jump table follows
            cursor_.skip((qsizetype(data) + 1) * 2);
        return (flags & 0x10) ? call("SUM", 1) : true;
    }

    bool step(quint8 token)
    {
        for (const BinaryOp &op : binaryOps)
            if (op.token == token)
                return binary(op);
        Entry operand;
        switch (token) {
        // Unary plus and minus wrap any operand that binds less tightly, for example "-(A1+B1)".
        case 0x12:
        case 0x13:
            if (!pop(&operand))
                return false;
            return push(QLatin1String(token == 0x12 ? "+" : "-") + parenthesised(operand, operand.precedence < Unary),
                        Unary);
        case 0x14:
            if (!pop(&operand))
                return false;
            return push(parenthesised(operand, operand.precedence < Percent) + QLatin1Char('%'), Percent);
        // An explicit parentheses token always writes "(...)", and the result counts as Primary.
        case 0x15:
            if (!pop(&operand))
                return false;
            return push(QLatin1Char('(') + operand.text + QLatin1Char(')'), Primary);
        // A missing argument is empty text, so that call() writes "IF(A1,,B1)".
        case 0x16:
            return push({}, Primary);
        case 0x17: {
            // Quotes inside the text are doubled: a"b is written "a""b".
            QString text = cursor_.shortString();
            return push(QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'),
                        Primary);
        }
        case 0x19:
            return attribute();
        case 0x1C: {
            // Error codes that isKnownErrorCode rejects make decoding fail, so no unnamed error is
            // written.
            const quint8 code = cursor_.u8();
            return isKnownErrorCode(code) && push(errorName(CellError(code)), Primary);
        }
        case 0x1D:
            return push(cursor_.u8() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), Primary);
        case 0x1E:
            return push(QString::number(cursor_.u16()), Primary);
        case 0x1F: {
            // A NaN or infinite constant has no formula text, so decoding fails.
            const double number = cursor_.f64();
            return std::isfinite(number) && push(generalNumberText(number), Primary);
        }
        }
        // Unhandled tokens below 0x20 fail. Higher tokens drop their class bits, so 0x42 and 0x62
        // both mean 0x22.
        if (token < 0x20)
            return false;
        return classified(quint8(0x20 | (token & 0x1F)));
    }

    // Tokens of the reference, value and array classes share one meaning.
    bool classified(quint8 base)
    {
        switch (base) {
        case 0x21: {
            const Function *function = functionOf(cursor_.u16());
            return function && function->fixedArgs >= 0 && call(function->name, function->fixedArgs);
        }
        case 0x22: {
            // Bit 7 of the count byte is not part of the count.
            const int count = cursor_.u8() & 0x7F;
            const Function *function = functionOf(cursor_.u16());
            return function && call(function->name, count);
        }
        case 0x24: {
            const quint16 row = cursor_.u16();
            return push(refOf(row, cursor_.u16()).toA1(), Primary);
        }
        case 0x25: {
            const quint16 top = cursor_.u16();
            const quint16 bottom = cursor_.u16();
            const quint16 left = cursor_.u16();
            const quint16 right = cursor_.u16();
            return push(refOf(top, left).toA1() + QLatin1Char(':') + refOf(bottom, right).toA1(), Primary);
        }
        // Deleted references, 4 bytes for a cell and 8 for an area, are written as #REF!.
        case 0x2A:
            cursor_.skip(4);
            return push(QStringLiteral("#REF!"), Primary);
        case 0x2B:
            cursor_.skip(8);
            return push(QStringLiteral("#REF!"), Primary);
        // These reference forms are used in shared formulas and are offset from the cell that uses
        // them.
        case 0x2C: {
            const quint16 row = cursor_.u16();
            return push(relativeRefOf(row, cursor_.u16(), context_).toA1(), Primary);
        }
        case 0x2D: {
            const quint16 top = cursor_.u16();
            const quint16 bottom = cursor_.u16();
            const quint16 left = cursor_.u16();
            const quint16 right = cursor_.u16();
            return push(relativeRefOf(top, left, context_).toA1() + QLatin1Char(':')
                            + relativeRefOf(bottom, right, context_).toA1(),
                        Primary);
        }
        // Cell, area, and deleted cell or area references through the reference table.
        case 0x3A:
        case 0x3B:
        case 0x3C:
        case 0x3D:
            return otherSheet(base);
        }
        return false;
    }

    // A reference through the workbook's reference table: to a sheet of this
    // workbook by name; one into another workbook cannot be written here.
    bool otherSheet(quint8 base)
    {
        const quint16 index = cursor_.u16();
        // An empty name marks an entry that is not exactly one sheet of this workbook, and the
        // formula cannot be written.
        if (index >= context_.externSheets.size() || context_.externSheets[index].isEmpty())
            return false;
        const QString prefix = sheetPrefix(context_.externSheets[index]);
        if (base == 0x3C || base == 0x3D) {
            // A deleted reference still carries its 4 or 8 bytes of cell or area data.
            cursor_.skip(base == 0x3C ? 4 : 8);
            return push(prefix + QStringLiteral("#REF!"), Primary);
        }
        if (base == 0x3A) {
            const quint16 row = cursor_.u16();
            return push(prefix + refOf(row, cursor_.u16()).toA1(), Primary);
        }
        const quint16 top = cursor_.u16();
        const quint16 bottom = cursor_.u16();
        const quint16 left = cursor_.u16();
        const quint16 right = cursor_.u16();
        return push(prefix + refOf(top, left).toA1() + QLatin1Char(':') + refOf(bottom, right).toA1(), Primary);
    }

    ByteCursor cursor_;
    // Held by reference: the context must outlive the Decoder, which decodeFormulaTokens keeps
    // only for the call.
    const FormulaContext &context_;
    std::vector<Entry> stack_;
};

} // namespace

// Running past the end of the token bytes, or any other SheetError raised while decoding, gives no
// text instead of escaping to the caller.
std::optional<QString> decodeFormulaTokens(QByteArrayView tokens, const FormulaContext &context)
{
    try {
        return Decoder(tokens, context).run();
    } catch (const SheetError &) {
        return std::nullopt;
    }
}
