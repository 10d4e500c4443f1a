/*
 * Writes a made-up learner history into the bank by opening it with the key and running three
 * update statements, committed together in one transaction. Rows are picked by rowid modulo ten,
 * so wrong answers, favourites and notes fall on different rows.
 */
#include "syntheticlearner.h"

#include "uniconnection.h"
#include "uniscript.h"

namespace syntheticlearner {

void apply(const QString &dbFile, const QString &key)
{
    TUniConnection connection;
    connection.setDatabase(dbFile);
    connection.setEncryptionKey(key);
    connection.open();
    TUniScript script(&connection);
    // The day offset and error count come from rowid/10; for example, rowid 31 gets errorCount
    // 1+3%5=4 and a date three days back.
    script.setStatements({
        {QStringLiteral("update Exam_QuesContent set AnsROrW=2, errorCount=1+(rowid/10)%5, "
                        "ErrorDate=datetime('now','localtime','-'||((rowid/10)%12)||' days') where rowid%10=1"),
         {}},
        {QStringLiteral("update Exam_QuesContent set CollRecord=1, "
                        "CollDate=datetime('now','localtime','-'||((rowid/10)%12)||' days') where rowid%10=2"),
         {}},
        {QStringLiteral("update Exam_QuesContent set record='记住这道题' where rowid%10=3"), {}},
    });
    // All three updates are committed together.
    connection.startTransaction();
    script.execute();
    connection.commit();
    connection.close();
}

} // namespace syntheticlearner
