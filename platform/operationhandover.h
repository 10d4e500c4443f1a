#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Where the practice program's operation bar and the accounting program meet.
// Both sides take every name, value and rule of that meeting from here, so
// that neither can change alone.
//
// The bar starts the accounting program with the question folder as its one
// argument and its own process id in barProcessVariable. Both register the
// window message messageName and find each other's window by class and
// caption, among the windows of one process:
// - the bar sends it to the accounting program it started (wParam: the bar's
//   window handle, lParam 0) to ask for the answers; the accounting program
//   writes both answer files, replies with a Reply and ends;
// - when the learner closes the accounting program, it writes both answer
//   files and posts the message (wParam 0, lParam a ClosedNotice) to the bar
//   of the process named in barProcessVariable; started without it, it posts
//   to nobody. The bar heeds only the notice of the process it started.
namespace operationhandover {

inline const QString messageName = QStringLiteral("电算化模拟窗口通信");

// The accounting program's main window.
inline const QString dobreloClass = QStringLiteral("TaccoutmainForm");
inline const QString dobreloCaption = QStringLiteral("会计信息系统");
// The practice program's operation bar.
inline const QString barClass = QStringLiteral("TOperationForm");
inline const QString barCaption = QStringLiteral("OperationForm");

// Set by the bar for the accounting program it starts: the bar's process id.
inline constexpr char barProcessVariable[] = "OPERATION_BAR_PROCESS";

// The answer files in the question folder: the expected answers and the
// learner's, as the accounting program computed them.
inline const QString expectedFileName = QStringLiteral("q1a.txt");
inline const QString learnerFileName = QStringLiteral("q1Da.txt");

// The accounting program's reply to the bar's message.
enum class Reply : qint64 {
    AnswersFailed = 0,  // no answer file is left
    AnswersWritten = 1, // both answer files written whole
};

// The lParam of the message the accounting program posts when the learner closed it.
enum class ClosedNotice : qint64 {
    AnswersWritten = 0,
    NoAnswers = 1,
};

// The bar's process id from this process's environment; 0 when none is named.
qint64 barProcess();

// For the accounting program, once as it starts. Started by the bar's process
// (the process named is the one that started it), it ends whenever that
// process ends, however it ends. Named by a process that did not start it, it
// belongs to no bar: the name is forgotten and nobody is told.
void followStartingBar();

// One answer file as read: GBK text, or Unicode when a byte-order signature
// says so, every line "name=value" ended by CR LF, also the last.
struct AnswerFile
{
    bool found = false; // it exists and could be opened
    bool whole = false; // read to its end, and its last line is ended
    QStringList lines;

    // Found, whole, and at least one line gives an answer (a value after "=").
    bool holdsAnswers() const;
};

AnswerFile readAnswerFile(const QString &fileName);

// Both answer files of a question folder, each read once.
struct AnswerFiles
{
    AnswerFile expected;
    AnswerFile learner;

    // The rule for grading at all: only on the accounting program's word that
    // it wrote its answers (reply or notice) and two answer files that are
    // there in full, the expected one with at least one answer, the learner's
    // not empty. Two empty files prove nothing.
    bool gradable(bool answersReported) const;
    // Right: gradable files of as many lines, every value equal (exactly; the
    // names and the order of the lines as written).
    bool right() const;
};

// folder ends with a separator.
AnswerFiles readAnswerFiles(const QString &folder);
AnswerFiles readAnswerFiles(const QString &expectedFile, const QString &learnerFile);

// The text before the first "=" of a line (the whole line when it has none).
QString nameOf(const QString &line);
// The text after the first "=" of a line (empty when it has none).
QString valueOf(const QString &line);

} // namespace operationhandover
