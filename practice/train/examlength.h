#pragma once
#include <QString>

// The length of an exam, config.ini [NorConfig] ExamTestTime, in minutes. The
// exam guide tells the learner to set it by hand, so it is read as a person
// writes it: full-width digits, blanks and the unit 分钟 (or 分) after the
// number are taken as meant. A text that is still no number of minutes
// gives the default length, and the learner is told.
namespace examlength {

inline constexpr int defaultMinutes = 120;

struct Reading
{
    int seconds = defaultMinutes * 60;
    bool readable = true;
    QString text; // as stored
};

Reading fromText(const QString &text);
Reading read();

// What the learner is told when the stored text could not be read.
QString unreadableMessage(const Reading &reading);

} // namespace examlength
