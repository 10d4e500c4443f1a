#pragma once
#include <QString>

// The data of one node of the subject tree: the subject's row of
// Exam_QuestionClass.
struct TLocalParam
{
    int FQID = 0;
    QString FQName;
    QString FQdescription;
    int FQparentID = 0;
    int FQPriority = 0;
    int FQtype = 0;
    int FQkm = 0;
};
