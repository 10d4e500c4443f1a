#pragma once
#include "listwindowchrome.h"

#include <QDialog>

class TDM;
class TEditWageTypeForm;

// The wage item list "工资项目": the sheet's items in a read-only grid; 新增
// adds an item through the item dialog.
class TWageTypeForm : public QDialog, public ListWindowChrome
{
    Q_OBJECT

public:
    TWageTypeForm(TDM *DM, QWidget *parent);

    // 新增: the item dialog (it opens showing the current optional item); on
    // 确认 its four texts become a new item, posted whole or not at all.
    void NewActExecute();
    void BtnOutClick();

private:
    TDM *DM_;
    TEditWageTypeForm *editForm_ = nullptr;
};
