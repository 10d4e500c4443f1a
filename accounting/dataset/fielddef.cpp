/*
 * Names field types for messages.
 */
#include "fielddef.h"

QString describeFieldType(const FieldDef &def)
{
    switch (def.type) {
    case FieldType::Text:
        // Text carries its byte width, so a 20-byte text field reads "text(20)".
        return QStringLiteral("text(%1)").arg(def.size);
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Float:
        return QStringLiteral("float");
    case FieldType::Extended:
        return QStringLiteral("extended");
    case FieldType::Boolean:
        return QStringLiteral("Boolean");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::DateTime:
        return QStringLiteral("date-time");
    }
    // Reached only for a value outside the enumerators.
    return QStringLiteral("unknown");
}
