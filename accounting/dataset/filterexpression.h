#pragma once
#include "fielddef.h"
#include "rowtable.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// A dataset filter as the forms write it, such as
//   SubCategory='资产'    FCHECKER<>''    FMain=true    FCHECKER<>'' and FCHARGER<>''
// Grammar (keywords in any letter case):
//   expr       := conjunct { "or" conjunct }
//   conjunct   := negation { "and" negation }
//   negation   := "not" negation | "(" expr ")" | comparison
//   comparison := operand ( "=" | "<>" | "<" | ">" | "<=" | ">=" ) operand
//   operand    := field name | [field name] | 'text' ('' for a quote) | number | true | false
// A literal compared with a field takes the field's type. An empty text field
// equals ''; an empty value of any other type makes the comparison false.
class FilterExpression
{
public:
    // Throws DataSetError on a syntax error.
    explicit FilterExpression(const QString &text);
    ~FilterExpression();
    FilterExpression(const FilterExpression &) = delete;
    FilterExpression &operator=(const FilterExpression &) = delete;

    // Resolves the field names against the dataset's fields and converts the
    // literals to their types; throws DataSetError for an unknown field or a
    // literal the field cannot hold.
    void bind(const FieldDefs &fields);

    // Whether a row of stored values passes; call only after bind.
    bool matches(const RowTable &rows, std::size_t row) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};
