/*
 * load copies the query's field names and every row into memory as strings, so the grid reads the
 * copy and not the query. load and clear both make their changes inside a model reset, so attached
 * views fetch everything again. data answers only the display role, and shows the 1-based row
 * number in column 0 while rowNumbers_ is set. text and number look a value up by column name.
 */
#include "querytablemodel.h"

#include "uniquery.h"

void TQueryTableModel::load(TUniQuery &query)
{
    beginResetModel();
    names_.clear();
    rows_.clear();
    if (query.active()) {
        names_ = query.fieldNames();
        // Reading moves the query through all its rows. The later first() puts it back on row 1
        // for callers that read the query directly.
        for (query.first(); !query.eof(); query.next()) {
            QStringList row;
            row.reserve(names_.size());
            for (const QString &name : std::as_const(names_))
                row.append(query.fieldAsString(name));
            rows_.append(row);
        }
        query.first();
    }
    endResetModel();
}

void TQueryTableModel::clear()
{
    beginResetModel();
    names_.clear();
    rows_.clear();
    endResetModel();
}

int TQueryTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TQueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant TQueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= names_.size())
        return {};
    if (role != Qt::DisplayRole)
        return {};
    // Row 0 shows "1", row 1 shows "2", whatever column 0 holds.
    if (index.column() == 0 && rowNumbers_)
        return QString::number(index.row() + 1);
    return rows_.at(index.row()).at(index.column());
}

int TQueryTableModel::columnOf(const QString &name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TQueryTableModel::text(int row, const QString &name) const
{
    const int column = columnOf(name);
    if (row < 0 || row >= rows_.size() || column < 0)
        return {};
    return rows_.at(row).at(column);
}

int TQueryTableModel::number(int row, const QString &name) const
{
    bool ok = false;
    const int value = text(row, name).toInt(&ok);
    // "12" gives 12; "abc" or "" gives 0.
    return ok ? value : 0;
}
