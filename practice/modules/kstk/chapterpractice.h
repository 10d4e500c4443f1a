#pragma once
#include <QString>
#include <QStringList>

class TUniConnection;

// The four practices of a chapter in the question bank: which questions each
// takes, the suffix of its title and how the practice window groups the run.
namespace chapterpractice {

enum Kind { All = 0, Unanswered = 1, Wrong = 2, Favourites = 3 };

// "[练习]", "[未答试题]", "[错题重做]", "[我的收藏]".
QString titleSuffix(int kind);
// 1 (big-question sections) for all questions, 0 (score types) for the others.
int groupMode(int kind);

// The ids of the chapter's top-level questions of the kind and of their
// sub-questions, in the order the database returns them, read on the given
// connection. Statement errors end the program as every statement does.
QStringList questionIds(TUniConnection &connection, int kind, const QString &CID);

} // namespace chapterpractice
