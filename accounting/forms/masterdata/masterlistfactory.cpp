/*
 * Chooses the list dialog by listClass; only TAccountSUBForm gets a subclass of its own.
 */
#include "masterlistfactory.h"

#include "taccountsubform.h"

TMasterListForm *createMasterListForm(TDM *DM, const MasterEntity &entity, QWidget *parent)
{
    if (entity.listClass == QLatin1String("TAccountSUBForm"))
        return new TAccountSUBForm(DM, entity, parent);
    return new TMasterListForm(DM, entity, parent);
}
