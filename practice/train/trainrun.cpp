/*
 * Holds the run parameters shared by the practice window, its launchers and the feedback dialog,
 * with helpers that split quesIdList into ids and give the current time in the database text form.
 */
#include "trainrun.h"

#include "localdates.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

QString quesIdList;
int groupMode = 0;
QString practiceCID;
int testID = 0;
QString isWX = QStringLiteral("0");
QString reviewRedone = QStringLiteral("0");
QString examAnswerJson;
QString examGID;
QString examName;
QString examStartTime;

namespace trainrun {

QStringList questionIds()
{
    // Each id stands between double quotes; ids never hold one.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QStringList ids;
    // Only quoted text is captured, so parentheses and commas are skipped. Example: ("12","7")
    // gives 12 and 7, and an empty list gives no ids.
    for (auto it = quoted.globalMatch(quesIdList); it.hasNext();)
        ids.append(it.next().captured(1));
    return ids;
}

QString examTimeText()
{
    return localdates::toDbText(QDateTime::currentDateTime());
}

} // namespace trainrun

QString feedbackQCID;
QString feedbackDisplayID;
bool feedbackShowsAnswer = true;
