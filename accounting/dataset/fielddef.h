#pragma once
#include <QList>
#include <QString>

// The value types a client dataset can hold.
enum class FieldType {
    Text,     // system code page text; size is the width in bytes of that code page
    Integer,  // 32-bit
    Float,    // 64-bit floating point
    Extended, // 80-bit floating point in packets, held as double in memory
    Boolean,
    Date,
    DateTime,
};

// One column of a dataset as it is declared or as a data packet defines it.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;           // width in bytes for text, 0 otherwise
    QString displayLabel;   // column title in grids; empty means the name
    bool calculated = false; // internally calculated: stored with the row, set by the calc handler
    bool currency = false;  // shown with two decimals as money

    static FieldDef text(const QString &name, int width, const QString &label = {})
    {
        return {name, FieldType::Text, width, label, false, false};
    }
    static FieldDef of(const QString &name, FieldType type, const QString &label = {})
    {
        return {name, type, 0, label, false, false};
    }
};

using FieldDefs = QList<FieldDef>;

// Human-readable name of a type with its width, for error messages.
QString describeFieldType(const FieldDef &def);
