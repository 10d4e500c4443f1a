#pragma once
#include <QList>
#include <QString>

// One text field of a configuration record: the key it is read from and where
// its value goes. Records list their fields in declaration order, so that a
// record can be filled from a key=value file by its field names.
struct RecordField
{
    QString name;
    QString *value;
};

using RecordFields = QList<RecordField>;
