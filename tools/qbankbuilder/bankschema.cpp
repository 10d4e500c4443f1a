#include "bankschema.h"

namespace bankschema {

SqlStatementList createStatements()
{
    const char *const statements[] = {
        "CREATE TABLE Exam_QuestionClass (QID integer PRIMARY KEY, QName text, Qdescription text,"
        " QparentID integer, QPriority integer, CSPriority integer, Qkm integer)",
        "CREATE TABLE Exam_QuestionChapter (CID integer PRIMARY KEY, CName text, QID integer, CPriority integer)",
        "CREATE TABLE Exam_QuesContent (QCID text PRIMARY KEY, QID integer, CID integer, BID integer,"
        " SID integer, TypeNo integer, ParentID text, Priority integer, Difficulty integer,"
        " TitleHTML text, TitleText text, rightAnswer text, Thinking text, SearchContent text,"
        " JsonStr text, FileURL text, CollRecord integer DEFAULT 0, CollDate text DEFAULT '',"
        " record text DEFAULT '', doAnswer text DEFAULT '', AnsROrW integer DEFAULT 0,"
        " testCount integer DEFAULT 0, errorCount integer DEFAULT 0, ErrorDate text)",
        "CREATE INDEX Exam_QuesContent_CID ON Exam_QuesContent (CID)",
        "CREATE INDEX Exam_QuesContent_ParentID ON Exam_QuesContent (ParentID)",
        "CREATE INDEX Exam_QuesContent_QID ON Exam_QuesContent (QID)",
        // Covers the start-up's question count and the counts by type, which
        // would otherwise decrypt every page of the question texts.
        "CREATE INDEX Exam_QuesContent_TypeNo ON Exam_QuesContent (TypeNo, QCID)",
        // Cover the question bank's chapter list and subject figures, so that
        // counting the learner's progress never reads the question texts.
        "CREATE INDEX Exam_QuesContent_Chapter ON Exam_QuesContent"
        " (CID, ParentID, AnsROrW, CollRecord, QCID, record)",
        "CREATE INDEX Exam_QuesContent_Subject ON Exam_QuesContent (QID, ParentID, AnsROrW, CID)",
        // Cover the wrong-question, favourite and note lists: each reads only
        // the learner's marked rows, found by the mark and the time it was set.
        "CREATE INDEX Exam_QuesContent_Wrong ON Exam_QuesContent"
        " (AnsROrW, ParentID, ErrorDate, errorCount, QID, SID, CID)",
        "CREATE INDEX Exam_QuesContent_Favourite ON Exam_QuesContent"
        " (CollRecord, ParentID, CollDate, QID, SID, CID)",
        "CREATE INDEX Exam_QuesContent_Noted ON Exam_QuesContent (ParentID, QID, SID, CID, record) WHERE record<>''",
        // Covers the overall counts of the home page, which start-up runs, and
        // of the statistics page (results and favourites by question type).
        "CREATE INDEX Exam_QuesContent_Answer ON Exam_QuesContent (AnsROrW, TypeNo, CollRecord)",
        // Covers the random papers' draws of a score type's top-level questions.
        "CREATE INDEX Exam_QuesContent_ScoreType ON Exam_QuesContent (QID, SID, ParentID, QCID)",
        "CREATE TABLE Exam_ScoreOfQues (SID integer PRIMARY KEY, Sname text, Score integer, Type integer,"
        " Type2 integer, Priority integer, GetNumber integer)",
        "CREATE TABLE Exam_DescOfBigQues (BID integer PRIMARY KEY, BigType text, BigDesc text, Priority integer)",
        "CREATE TABLE Exam_FixedExamination (FID integer PRIMARY KEY, Name text, QuesCount integer,"
        " CID integer, BIDInfo text)",
        "CREATE TABLE Exam_FixedScore (FID integer, BID integer, QCID text, Priority integer, QuesScore numeric)",
        "CREATE INDEX Exam_FixedScore_FID ON Exam_FixedScore (FID)",
        "CREATE TABLE Exam_Random (QID integer, SID integer, GetNumber integer)",
        "CREATE TABLE Exam_Record (CID integer, AnsTime text, RightRate text)",
        "CREATE TABLE Exam_ReQuestion (ID integer PRIMARY KEY AUTOINCREMENT, GID integer, FID integer,"
        " ExamName text, Total integer, ErrorCount integer, AnswerEdCount integer, RightPerCent text,"
        " AnswerTH integer, StartDate text, EndDate text)",
        "CREATE TABLE exam_reinfo (rid integer, qcid text, answer text, isok text)",
        "CREATE INDEX exam_reinfo_rid ON exam_reinfo (rid)",
        "CREATE TABLE Exam_ExamWay (WID integer PRIMARY KEY, WName text, WDescription text,"
        " WParentID integer, WPriority integer)",
        "CREATE TABLE Exam_User (km text, GroupNo text, subName text, version text, Name text,"
        " Phone text, Email text)",
    };
    SqlStatementList list;
    for (const char *sql : statements)
        list.append(SqlStatement{QString::fromLatin1(sql), {}});
    return list;
}

} // namespace bankschema
