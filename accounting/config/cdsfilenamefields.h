#pragma once
#include "cdsfilename.h"
#include "recordfield.h"

// The fields of the data module's file-name record, in declaration order, so
// that config.txt can fill it by the fields' names.
RecordFields cdsFileNameFields(TCDSFileName &names);
