#pragma once
#include "tmasterlistform.h"

class TEditFixedAssetChangeForm;

// 固资产变动方式: the list of the ways an asset is added or reduced. 新增
// appends a change way, 修改 edits the current one, 关闭 closes; the other
// tools do nothing.
class TFixedAssetChangeForm : public TMasterListForm
{
    Q_OBJECT
public:
    TFixedAssetChangeForm(TDM *DM, QWidget *parent);

    // Shows the dialog as it was last left; stores the code, the name and the
    // change type.
    void NewActExecute() override;
    // Shows the current change way; stores the code, the name, the change type
    // and the voucher account (the voucher type and summary stay as they were).
    void ModifyActExecute();

private:
    TEditFixedAssetChangeForm *dialog();
    void setField(const char *field, const QString &text);

    TEditFixedAssetChangeForm *changeForm_ = nullptr;
};
