#pragma once
#include <QString>

// The run parameters of the practice window. Every launcher assigns them, and
// the caption of the window's titleLabel, before it shows the window modally.
// testID, practiceCID, quesIdList, reviewRedone and the exam fields keep their
// values after a run; isWX, groupMode and examAnswerJson are reset on close.
extern QString quesIdList;      // "(\"id\",\"id\",...)": top-level questions and sub-questions
extern int groupMode;           // 0 score types, 1 big-question sections, 2 fixed paper
extern QString practiceCID;     // mode 1: the chapter CID; mode 2: the paper's FID
extern int testID;              // 0 practice, 1 exam
extern QString isWX;            // "1" review run
extern QString reviewRedone;    // "1" after redo in a review run
extern QString examAnswerJson;  // [{"QCID":..,"Answer":..,"IsOK":..}]
extern QString examGID;
extern QString examName;
extern QString examStartTime;

namespace trainrun {
// The ids of quesIdList in their order.
QStringList questionIds();
// The current local time in the one shape of an exam's start and end times:
// "yyyy-MM-dd HH:mm:ss" (no time zone, which nobody reading them expects).
QString examTimeText();
} // namespace trainrun

// The question of the error feedback dialog, set before it is shown.
extern QString feedbackQCID;
extern QString feedbackDisplayID;
// False in an exam that is not handed in yet: the dialog then shows the
// question without its reference answer and its analysis.
extern bool feedbackShowsAnswer;
