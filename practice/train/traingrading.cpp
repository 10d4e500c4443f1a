/*
 * Turns the page's grading JSON into update statements, exam answer text and card results. build
 * reads each element, lets a matching operation result override it, and queues a pair of row and
 * parent updates for every answered element. applyTo later copies the merged elements onto the
 * card entries, so build must run first.
 */
#include "traingrading.h"

#include "jsontext.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Strings come back as they are and numbers as text (2 gives "2", 1.5 gives "1.5"); a missing key
// or any other type gives an empty text.
QString value(const QJsonObject &object, const char *key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble()) : QString();
}

// The first entry with that QCID, or null. The pointer points into the list and holds only while
// that list is left unchanged.
const TActionQuestion *operationResult(const QList<TActionQuestion> &answers, const QString &id)
{
    for (const TActionQuestion &entry : answers)
        if (entry.QCID == id)
            return &entry;
    return nullptr;
}

} // namespace

QString TrainGrading::storedAnswer(const QString &answer)
{
    // CR LF is replaced first, so a Windows line break yields one marker, not two: "a\r\nb"
    // becomes "avelkor002b".
    QString text = answer;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("velkor002"));
    text.replace(QLatin1Char('\r'), QStringLiteral("velkor002"));
    text.replace(QLatin1Char('\n'), QStringLiteral("velkor002"));
    return text;
}

void TrainGrading::appendRight(const QString &answer, const QString &result, const QString &id)
{
    // The question's own row is updated before its parent, so the parent's subquery below already
    // sees this row's new AnsROrW when the statements run in list order.
    statements.append({QStringLiteral("update Exam_QuesContent set doAnswer=?,testCount=testCount+1,AnsROrW=? "
                                      "where QCID=? ;"),
                       {answer, result, id}});
    // The parent row, found through this row's ParentID, is set to 1 when none of its
    // sub-questions is stored as 2 and to 2 otherwise.
    statements.append(
        {QStringLiteral("update Exam_QuesContent set doAnswer=?,testCount=testCount+1,AnsROrW=(select  CASE when "
                        "count(AnsROrW)=0 then 1 else 2 end from Exam_QuesContent WHERE ParentID =(select ParentID "
                        "from Exam_QuesContent where QCID=?) and AnsROrW=2) where QCID=(select ParentID from "
                        "Exam_QuesContent where QCID=?);"),
         {answer, id, id}});
}

void TrainGrading::appendWrong(const QString &answer, const QString &result, const QString &id, const QString &now)
{
    statements.append({QStringLiteral("update Exam_QuesContent set doAnswer=?,errorCount=errorCount+1,"
                                      "testCount=testCount+1,ErrorDate=datetime(?),AnsROrW=? where QCID=? ;"),
                       {answer, now, result, id}});
    // The parent takes the highest errorCount and testCount among its wrong sub-questions instead
    // of its own counters plus one.
    statements.append(
        {QStringLiteral("update Exam_QuesContent set doAnswer=?,errorCount=(select max( errorCount) from "
                        "Exam_QuesContent WHERE ParentID =(select ParentID from Exam_QuesContent where QCID=?) AND "
                        "AnsROrW=2),testCount=(select max( testCount) from Exam_QuesContent WHERE ParentID =(select "
                        "ParentID from Exam_QuesContent where QCID=?) AND AnsROrW=2),ErrorDate=datetime(?),"
                        "AnsROrW=? where QCID=(select ParentID from Exam_QuesContent where QCID=?);"),
         {answer, id, id, now, result, id}});
}

TrainGrading TrainGrading::build(const QString &mySuperData, const QList<TActionQuestion> &operationAnswers,
                                 int testID, const QString &now)
{
    TrainGrading grading;
    const QJsonDocument document = QJsonDocument::fromJson(mySuperData.toUtf8());
    // A text that is not a JSON array leaves valid false, no statements, no elements and
    // examAnswerJson empty rather than "[]".
    if (!document.isArray())
        return grading;
    grading.valid = true;
    QStringList examEntries;
    for (const auto &item : document.array()) {
        QJsonObject element = item.toObject();
        const QString id = value(element, "ID");
        // An operation question's stored result overrides what the page sent, and its answer
        // becomes a single space.
        if (const TActionQuestion *op = operationResult(operationAnswers, id)) {
            element[QStringLiteral("IsDo")] = op->IsDo;
            element[QStringLiteral("AnsROrW")] = op->IsOK;
            element[QStringLiteral("Answer")] = QStringLiteral(" ");
        }
        const QString isDo = value(element, "IsDo");
        const QString result = value(element, "AnsROrW");
        const QString answer = storedAnswer(value(element, "Answer"));
        if (testID == 1) {
            // Only a result of exactly "1" counts as right in the exam entry; "2", "0" or an empty
            // result all give "0".
            const QString isOK = result == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
            examEntries.append(QStringLiteral("{\"QCID\":") + JsonText::quote(id) + QStringLiteral(",\"Answer\":")
                               + JsonText::quote(answer) + QStringLiteral(",\"IsOK\":") + JsonText::quote(isOK)
                               + QLatin1Char('}'));
        }
        // Only answered elements produce statements. A result of "2" takes the wrong branch, and
        // any other result, empty included, takes the right one.
        if (isDo == QLatin1String("1")) {
            if (result == QLatin1String("2"))
                grading.appendWrong(answer, result, id, now);
            else
                grading.appendRight(answer, result, id);
        }
        // Each element is kept, answered or not, with the operation result already merged in, for
        // applyTo.
        grading.elements.append(element);
    }
    grading.examAnswerJson = QLatin1Char('[') + examEntries.join(QLatin1Char(',')) + QLatin1Char(']');
    return grading;
}

void TrainGrading::applyTo(TPracticeInfo &info) const
{
    for (const auto &item : elements) {
        const QJsonObject element = item.toObject();
        const QString id = value(element, "ID");
        // Only "2" marks an entry wrong, so an element with no result sets IsOK to "1".
        const QString isOK = value(element, "AnsROrW") == QLatin1String("2") ? QStringLiteral("0") : QStringLiteral("1");
        for (TDescInfo &section : info.sections) {
            for (TActionQuestion &entry : section.QuesList) {
                if (entry.QCID == id) {
                    entry.IsDo = value(element, "IsDo");
                    entry.IsOK = isOK;
                    break;
                }
            }
        }
    }
}
