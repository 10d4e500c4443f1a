#pragma once
#include <QAction>
#include <QObject>

class ClientDataSet;
class QWidget;

// A button, menu entry, tool bar entry or box that the program gives no work
// is shown, as the paper form has it, but greyed: a control that looks live
// must act, so a learner never presses one and wonders why nothing happened.
// Every window marks such controls with this one rule; the shared tool bars
// make their entries inert and a window gives work to those it serves.
namespace inertcontrol {

void inert(QAction *action);
void inert(QWidget *control);

// Gives a tool bar entry its work, which makes it live.
template <typename Receiver, typename Work>
void serve(QAction *action, const Receiver *receiver, Work work)
{
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, receiver, work);
}

// A control that works on the row the list shows as current is live only
// while the list shows a row; one that adds a row, only while the dataset is
// open. Both follow the dataset from now on.
void liveWithRows(QAction *action, ClientDataSet *dataSet);
void liveWithRows(QWidget *control, ClientDataSet *dataSet);
void liveWhileOpen(QAction *action, ClientDataSet *dataSet);

} // namespace inertcontrol
