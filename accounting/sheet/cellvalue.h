#pragma once
#include <QString>

// The spreadsheet error values, with their BIFF8 codes.
enum class CellError : unsigned char {
    Null = 0x00,
    Div0 = 0x07,
    Value = 0x0F,
    Ref = 0x17,
    Name = 0x1D,
    Num = 0x24,
    NA = 0x2A,
};

// The value of a cell or of a formula step: empty, a number, a text, a logical
// value or an error.
class CellValue
{
public:
    enum class Type { Empty, Number, Text, Bool, Error };

    CellValue() = default;
    static CellValue number(double value);
    static CellValue text(const QString &value);
    static CellValue boolean(bool value);
    static CellValue error(CellError value);

    Type type() const { return type_; }
    bool isEmpty() const { return type_ == Type::Empty; }
    bool isError() const { return type_ == Type::Error; }
    double asNumber() const { return number_; }
    bool asBool() const { return number_ != 0; }
    const QString &asText() const { return text_; }
    CellError asError() const { return error_; }

    // The value as a formula's text operator and the formula row see it:
    // numbers in general format, TRUE/FALSE, the error's name.
    QString toText() const;
    // The value as the sheet shows it in its cell: numbers to four decimals.
    QString toDisplayText() const;

    bool operator==(const CellValue &other) const;

private:
    Type type_ = Type::Empty;
    double number_ = 0;
    QString text_;
    CellError error_ = CellError::Null;
};

// "#DIV/0!" and the others; fromErrorName gives false for any other text.
QString errorName(CellError error);
bool fromErrorName(const QString &name, CellError *error);
bool isKnownErrorCode(unsigned char code);

// A number in the spreadsheet's general format: at most 15 significant digits,
// no exponent for ordinary magnitudes, no trailing zeros.
QString generalNumberText(double value);

// A number as a cell entry or a text operand may write it ("12", " -1.5e3 ",
// "32,000"); false for anything else.
bool parseNumberText(const QString &text, double *value);

// A number as typed into a cell: as parseNumberText takes it, an amount in
// parentheses for a negative one ("(1,234.50)" is -1234.5), or a percentage
// ("25%" is 0.25, and *percentDecimals its decimals typed, else -1).
bool parseEnteredNumber(const QString &text, double *value, int *percentDecimals = nullptr);
