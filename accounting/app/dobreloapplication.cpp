#include "dobreloapplication.h"

#include "datasetexception.h"
#include "errorbox.h"

bool DobreloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataSetError &error) {
        showErrorBox(error.message());
        return false;
    }
}
