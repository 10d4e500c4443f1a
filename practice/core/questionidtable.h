#pragma once
#include <QString>
#include <QStringList>

// A list of question ids as a temporary table of the shared connection, so
// that a statement takes any number of them as the subselect
// "(select QCID from <table>)": the ids are bound values, never statement text.
namespace questionidtable {

// Creates the table when it is missing, empties it and inserts the ids (a
// repeated id once). `table` is a name written in the code, never outside
// input. A failure shows "数据库错误！" and ends the program, as every
// statement list does.
void fill(const QString &table, const QStringList &ids);

} // namespace questionidtable
