/*
 * Pairs each answer<i>.txt key with this record's field, for SetRecordDeftValue to fill.
 */
#include "tanswerrecord.h"

RecordFields TAnswerRecord::fields()
{
    return {
        {QStringLiteral("TableName"), &TableName},
        {QStringLiteral("AnswerName"), &AnswerName},
        {QStringLiteral("DoAnswer"), &DoAnswer},
        {QStringLiteral("Answer"), &Answer},
    };
}
