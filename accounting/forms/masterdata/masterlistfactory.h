#pragma once
#include "masterentity.h"

class QWidget;
class TDM;
class TMasterListForm;

// The list dialog of an entity: the chart of accounts has one of its own,
// the other entities share the plain list.
TMasterListForm *createMasterListForm(TDM *DM, const MasterEntity &entity, QWidget *parent);
