#include "masterlistfactory.h"

#include "tmasterlistform.h"

TMasterListForm *createMasterListForm(TDM *DM, const MasterEntity &entity, QWidget *parent)
{
    return new TMasterListForm(DM, entity, parent);
}
