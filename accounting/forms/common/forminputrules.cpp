#include "forminputrules.h"

#include "commitbeforeaction.h"
#include "datasetgridkeys.h"
#include "enterpressesbutton.h"
#include "firstboxfocus.h"
#include "nodefaultbutton.h"
#include "refusedvaluestays.h"
#include "tableavesgrid.h"
#include "trimmedtext.h"

#include <QApplication>

namespace forminputrules {

void install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    // The filter installed last sees an event first: a refused value is held
    // before anything would commit or act on it, and a text is trimmed before
    // it is checked or committed.
    for (QObject *rule : std::initializer_list<QObject *>{
             new FirstBoxFocus(qApp), new TabLeavesGrid(qApp), new DataSetGridKeys(qApp), new NoDefaultButton(qApp),
             new EnterPressesButton(qApp), new CommitBeforeAction(qApp), new RefusedValueStays(qApp), new TrimmedText(qApp)})
        qApp->installEventFilter(rule);
}

} // namespace forminputrules

namespace {

// Every application that links the form pieces gets the rules when it starts.
void installFormInputRules()
{
    forminputrules::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFormInputRules)
