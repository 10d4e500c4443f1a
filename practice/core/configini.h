#pragma once
#include <QList>
#include <QString>

class QWidget;

// Every write of the program folder's config.ini goes through here, so that a
// value that cannot be stored is told to the learner the same way wherever it
// is chosen.
namespace configini {

struct Entry
{
    QString section;
    QString key;
    QString value;
};

// Writes the entries in order and stops at the first that cannot be written:
// the learner is then told over `parent` that the settings were not saved, and
// the result is false.
bool write(QWidget *parent, const QList<Entry> &entries);

} // namespace configini
