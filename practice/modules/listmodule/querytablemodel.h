#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class TUniQuery;

// The rows of a query as a read-only grid model: a copy of the query's result
// taken by load(), shown as text. Column 0 of the question-bank list is a
// constant that the grid shows as the row number.
class TQueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the query's current result (nothing when it is not open) and
    // leaves the query on its first row.
    void load(TUniQuery &query);
    void clear();
    // Whether column 0 shows the row number (the module lists) or its own text.
    void setRowNumbers(bool shown) { rowNumbers_ = shown; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // -1 when the result has no such column (names compare without case).
    int columnOf(const QString &name) const;
    // The display text of a row's column; "" when either is out of range.
    QString text(int row, const QString &name) const;
    // A column's display text as a number, 0 when it is no whole number.
    int number(int row, const QString &name) const;

private:
    QStringList names_;
    QVector<QStringList> rows_;
    bool rowNumbers_ = true;
};
