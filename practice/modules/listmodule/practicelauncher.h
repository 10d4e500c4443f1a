#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

// Starting the practice window on a list of questions, the way every module
// page does it: the run parameters filled for an ordinary practice, the title
// set, the window shown modally.
struct PracticeRun
{
    QString title;   // the practice window's title, e.g. "第一章[错题重做]"
    QStringList ids; // the questions, top-level questions and their sub-questions
    int groupMode = 0;                              // 0 sections by score type, 1 by big-question section
    QString practiceCID = QStringLiteral("0");      // the chapter of a section-grouped run
    bool review = false;                            // shows the stored answers and results first
};

namespace practicelauncher {

// Shows the practice window on the run and returns its result (8: the page
// lists again). Nothing happens, and the result is 0, when the run has no
// question or there is no practice window.
int run(const PracticeRun &practice);

// The values of `column` (the question ids by default) in the rows `sql`
// selects on the shared connection, in their order; `values` are bound to its
// "?" parameters.
QStringList selectIds(const QString &sql, const QVariantList &values = {},
                      const QString &column = QStringLiteral("QCID"));

// "(\"id\",\"id\",...)": the id list of the practice window's run parameters.
QString idList(const QStringList &ids);

} // namespace practicelauncher
