#pragma once
#include "tmasterlistform.h"

class TEditFixedAssetKindForm;

// 固定资产类别: the list of asset categories. 新增 opens the category dialog
// and appends what it confirms; the other tools do nothing but 关闭.
class TFixedAssetKindForm : public TMasterListForm
{
    Q_OBJECT
public:
    TFixedAssetKindForm(TDM *DM, QWidget *parent);

    // The code, the name, the usual method and the life are stored; the
    // depreciation type, the salvage and the rate are shown only.
    void NewActExecute() override;

private:
    TEditFixedAssetKindForm *kindForm_ = nullptr;
};
