/*
 * Greys controls and actions, or ties their enabled state to a dataset so it follows the dataset's
 * content.
 */
#include "inertcontrol.h"

#include "clientdataset.h"

#include <QWidget>

namespace inertcontrol {

namespace {

bool showsRows(const ClientDataSet *dataSet)
{
    // An open but empty dataset shows no row, so a row control stays greyed.
    return dataSet->active() && !dataSet->isEmpty();
}

bool isOpen(const ClientDataSet *dataSet)
{
    return dataSet->active();
}

// Works for QAction and QWidget alike, since both have setEnabled. The connection belongs to the
// control and ends with it, and the first update sets the state at once, without waiting for a
// change.
template <typename Control>
void follow(Control *control, ClientDataSet *dataSet, bool (*live)(const ClientDataSet *))
{
    const auto update = [control, dataSet, live] { control->setEnabled(live(dataSet)); };
    QObject::connect(dataSet, &ClientDataSet::contentChanged, control, update);
    update();
}

} // namespace

void inert(QAction *action)
{
    action->setEnabled(false);
}

void inert(QWidget *control)
{
    control->setEnabled(false);
}

void liveWithRows(QAction *action, ClientDataSet *dataSet)
{
    follow(action, dataSet, showsRows);
}

void liveWithRows(QWidget *control, ClientDataSet *dataSet)
{
    follow(control, dataSet, showsRows);
}

void liveWhileOpen(QAction *action, ClientDataSet *dataSet)
{
    follow(action, dataSet, isOpen);
}

} // namespace inertcontrol
