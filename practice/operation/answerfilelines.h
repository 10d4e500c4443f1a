#pragma once
#include <QString>
#include <QStringList>

// The lines of an answer file (q1a.txt, q1Da.txt) as the accounting program
// writes them: GBK text, or Unicode when a byte-order signature says so, every
// line ended by CR LF. A line break at the end starts no further line.
namespace answerfilelines {

// An answer file as read.
struct AnswerFile
{
    bool found = false; // it exists and could be opened
    bool whole = false; // read to its end, and its last line is ended
    QStringList lines;

    // Found, whole, and at least one line gives an answer (a value after "=").
    bool holdsAnswers() const;
};

AnswerFile load(const QString &fileName);

// The lines, or nothing when the file does not exist or cannot be read;
// `found` tells which.
QStringList read(const QString &fileName, bool *found = nullptr);

// The text before the first "=" of a line (the whole line when it has none).
QString nameOf(const QString &line);
// The text after the first "=" of a line (empty when it has none).
QString valueOf(const QString &line);

} // namespace answerfilelines
