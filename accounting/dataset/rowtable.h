#pragma once
#include "fielddef.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <vector>

// Rows of stored values, kept column by column, each column in its field
// type's compact form: an integer takes four bytes and a date eight, where a
// list of variants per row takes a block of its own and 32 bytes a value. A
// large packet loads into a few arrays instead of a hundred thousand lists.
//
// Every value reads back exactly as it was stored. A column given a value that
// is not its type's stored form (a caller's packet may hold a text for a
// number) turns into a column of plain variants, as does a table whose columns
// are not typed (made from rows alone).
class RowTable
{
public:
    enum class Kind : quint8 { Any, Text, Integer, Float, Boolean, Date, DateTime };

    struct Column {
        Kind kind = Kind::Any;
        std::vector<bool> absent;         // typed kinds: the row holds no value
        std::vector<QString> texts;       // Text
        std::vector<qint32> integers;     // Integer, and Boolean as 0 or 1
        std::vector<double> numbers;      // Float
        std::vector<QDate> dates;         // Date
        std::vector<QDateTime> dateTimes; // DateTime
        std::vector<QVariant> values;     // Any: the values as given, a null one for none

        static Column of(FieldType type);
        std::size_t size() const { return kind == Kind::Any ? values.size() : absent.size(); }
        QVariant at(std::size_t row) const;
        void insert(std::size_t row, const QVariant &value);
        void set(std::size_t row, const QVariant &value);
        void erase(std::size_t row);
        void reserve(std::size_t rows);
        void clear();
        void keep(const std::vector<bool> &rows);
        // Appends an empty value to a typed column.
        void appendAbsent();

    private:
        void toAny();
    };

    static Kind kindOf(FieldType type);

    RowTable() = default;
    // Empty, with one typed column per field.
    explicit RowTable(const FieldDefs &fields);
    // Untyped columns, as many as the widest row.
    RowTable(std::initializer_list<QVariantList> rows);
    // Columns filled by a reader; each must hold rows values.
    static RowTable fromColumns(std::vector<Column> &&columns, std::size_t rows);

    std::size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    int columnCount() const { return int(columns_.size()); }
    const Column &column(int index) const { return columns_[std::size_t(index)]; }
    // Drops the last columns or adds empty untyped ones.
    void setColumnCount(int count);
    void reserve(std::size_t rows);
    void clear(); // keeps the columns

    // A value; a null one for a column the table does not have.
    QVariant at(std::size_t row, int column) const;
    // A row's values, one per column.
    QVariantList row(std::size_t row) const;
    QVariantList operator[](std::size_t index) const { return row(index); }

    // Values beyond the columns add untyped ones; missing values are empty.
    void push_back(const QVariantList &values) { insertRow(rows_, values); }
    void insertRow(std::size_t position, const QVariantList &values);
    void setRow(std::size_t position, const QVariantList &values);
    void eraseRow(std::size_t position);
    // Keeps the rows marked true, in order; keep holds one flag per row.
    void keepRows(const std::vector<bool> &keep);
    // A table of fields.size() columns: column i is a copy of column source[i],
    // or an empty typed one where source[i] is negative.
    RowTable selectColumns(const std::vector<int> &source, const FieldDefs &fields) const;

    class const_iterator
    {
    public:
        const_iterator(const RowTable *table, std::size_t row) : table_(table), row_(row) {}
        QVariantList operator*() const { return table_->row(row_); }
        const_iterator &operator++()
        {
            ++row_;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return row_ != other.row_; }

    private:
        const RowTable *table_;
        std::size_t row_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, rows_}; }

private:
    std::vector<Column> columns_;
    std::size_t rows_ = 0;
};
