#pragma once
#include "clientdataset.h"
#include "datasetexception.h"

// Writes one row as a whole or not at all. A row left in insert or edit after
// a failed write would be posted, half filled, by the next move of the cursor
// (a later First(), also in an answer script); these helpers cancel it and let
// the error go on to the caller.
namespace rowwrite {

// Appends a row, lets fill set its fields, posts it.
template <typename Fill>
void appendRow(ClientDataSet &dataSet, Fill fill)
{
    dataSet.append();
    try {
        fill();
        if (dataSet.state() == ClientDataSet::State::Insert)
            dataSet.post();
    } catch (const DataSetError &) {
        dataSet.cancel();
        throw;
    }
}

// Puts the current row into edit, lets change set its fields, posts it.
template <typename Change>
void editRow(ClientDataSet &dataSet, Change change)
{
    dataSet.edit();
    try {
        change();
        dataSet.post();
    } catch (const DataSetError &) {
        dataSet.cancel();
        throw;
    }
}

} // namespace rowwrite
