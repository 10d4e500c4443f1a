#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

// One question as the practice window reads it from Exam_QuesContent.
struct TQuestion
{
    QString QCID, TypeNo, ParentID, Difficulty, TitleHTML, TitleText, rightAnswer, Thinking, CollRecord,
        SearchContent, QRecord, JsonStr, doAnswer, RorW, SID, FileURL, QuesScore;
};

// One answer-card entry: a question without sub-questions, or one sub-question.
struct TActionQuestion
{
    QString QCID;
    QString ParentID;
    QString IsDo; // "1" answered, "0" not
    QString IsOK; // "1" right, "0" wrong; an operation question's result "1" or "2"
    QString TypeNo;
    int SID = 0;
    double QuesScore = 0;
};

// One section of the run with its card entries.
struct TDescInfo
{
    int BID = 0;
    QString BigName;
    int Count = 0; // top-level questions
    QString TypeNo;
    QList<TActionQuestion> QuesList;
};

// The sections of a run and the number of its top-level questions.
struct TPracticeInfo
{
    int count = 0;
    std::vector<TDescInfo> sections;

    bool anyAnswered() const
    {
        for (const TDescInfo &section : sections)
            for (const TActionQuestion &entry : section.QuesList)
                if (entry.IsDo == QLatin1String("1"))
                    return true;
        return false;
    }
};

// One answer-card button.
struct TBtnRC
{
    int BID = 0; // the section's BID on its first button, else 0
    QPointer<QPushButton> Btn;
    QString QCID;
    QString TypeNo;
};

// The statistics of one section or of the whole run.
struct TTestData
{
    QString TypeName;
    int QuesNum = 0;
    int IsRight = 0;
    int IsError = 0;
    int IsNoDo = 0;
    double SunScore = 0;
    double MyScore = 0;
    double Rate = 0;
};
