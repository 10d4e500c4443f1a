#pragma once
#include "formulanode.h"

#include <QString>
#include <memory>

// Turns formula text (without the leading "=") into a tree. The text's length
// and the tree's nesting are bounded, so no input can exhaust the stack.
class FormulaParser
{
public:
    static constexpr int maxTextLength = 8192;
    static constexpr int maxNesting = 64;
    static constexpr int maxDepth = 200;

    // The tree, or nullptr when the text is not a formula.
    static std::unique_ptr<FormulaNode> parse(const QString &text);

private:
    explicit FormulaParser(const QString &text) : text_(text) {}

    using NodePtr = std::unique_ptr<FormulaNode>;
    NodePtr comparison();
    NodePtr concatenation();
    NodePtr additive();
    NodePtr multiplicative();
    NodePtr power();
    NodePtr percent();
    NodePtr unary();
    NodePtr primary();
    NodePtr numberLiteral();
    NodePtr stringLiteral();
    NodePtr errorLiteral();
    NodePtr word();
    NodePtr reference(const CellRef &first);
    NodePtr sheetReference(const QString &sheet);
    NodePtr quotedSheetReference();
    NodePtr call(const QString &name);
    NodePtr binary(NodePtr left, const QString &op, NodePtr right);
    NodePtr wrap(FormulaNode::Kind kind, NodePtr inner, const QString &text = {});

    void skipBlanks();
    bool take(QStringView token);
    QChar peek() const { return pos_ < text_.size() ? text_[pos_] : QChar(); }
    bool enter();
    void leave() { --nesting_; }

    const QString &text_;
    qsizetype pos_ = 0;
    int nesting_ = 0;
    bool failed_ = false;
};
