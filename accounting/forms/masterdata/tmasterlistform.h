#pragma once
#include "listwindowchrome.h"
#include "masterentity.h"

#include <QDialog>

class ClientDataSet;
class DataSetTableModel;
class QVBoxLayout;
class TDM;
class TMasterEditForm;

// The list dialog of one master-data entity ("部门", "地区", ...): a search box,
// a read-only grid over the entity's dataset titled by its labels, and a tool
// bar whose 新增 opens the entity's edit dialog and appends what it confirms.
class TMasterListForm : public QDialog, public ListWindowChrome
{
    Q_OBJECT

public:
    TMasterListForm(TDM *DM, const MasterEntity &entity, QWidget *parent);

    // 新增: shows the edit dialog (made on first use) readied for a new entry;
    // on 确认 appends a row from its inputs, posted whole or not at all. A list
    // with an edit dialog of its own overrides it.
    virtual void NewActExecute();
    void BtnOutClick();

    ClientDataSet *dataSet() const { return dataSet_; }
    // The edit dialog, once 新增 has made it.
    TMasterEditForm *editForm() const { return editForm_; }

protected:
    // Sets the new row's fields from the dialog's inputs.
    virtual void writeRow(const TMasterEditForm &edit);
    // The width in bytes of one of the list's text fields, for an edit
    // dialog's inputs.
    int fieldWidth(const char *field) const;
    // Where a list puts controls of its own, between the tool bar and the grid.
    QVBoxLayout *body() const { return body_; }

private:
    const MasterEntity &entity_;
    ClientDataSet *dataSet_;
    DataSetTableModel *model_ = nullptr;
    TMasterEditForm *editForm_ = nullptr;
    QVBoxLayout *body_ = nullptr;
};
