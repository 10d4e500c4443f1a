#pragma once
#include "masterentity.h"

#include <QDialog>
#include <QHash>

class ClientDataSet;
class QPushButton;

// The edit dialog of one master-data entity ("编辑 地区", ...), built from the
// entity's inputs. 确认 closes it with result 1 only when every required input
// is filled, every whole-number input holds a whole number and no code is
// taken by a row of the dataset; otherwise it stays open with the first such
// input marked and focused, and a message says which input and why. 放弃, Escape and
// the close box close it with result 2. The dialog is made once and reused:
// startNew() readies it for the next entry.
class TMasterEditForm : public QDialog
{
    Q_OBJECT

public:
    // dataSet gives the widths and types of the fields the inputs fill.
    TMasterEditForm(const MasterEntity &entity, const ClientDataSet &dataSet, QWidget *parent);

    const MasterEntity &entity() const { return entity_; }
    // Readies the dialog for a new entry: every input back to its preset
    // value, no marks, the first input focused when shown. What an earlier
    // entry typed, stored or cancelled is gone.
    void startNew();
    // The input's value as the dataset takes it: the text of an edit, the
    // chosen item or the checked caption, a number box's value.
    QVariant inputValue(const QString &name) const;
    bool isChecked(const QString &name) const;
    // Whether the input is marked as needing a value.
    bool isMarked(const QString &name) const;

    void btnOKClick();
    void btnCancelClick();
    void reject() override;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    QWidget *makeInput(const EditInput &input, const ClientDataSet &dataSet);
    QWidget *makeRadioGroup(const EditInput &input);
    void preset(const EditInput &input);
    QWidget *input(const QString &name) const;
    bool isFilled(const EditInput &input) const;
    // A unique input whose value a row of the dataset already holds.
    bool isTaken(const EditInput &input) const;
    void mark(QWidget *widget, bool marked);

    const MasterEntity &entity_;
    const ClientDataSet &dataSet_;
    QHash<QString, QWidget *> inputs_;
    QHash<QString, bool> integerInputs_; // edits that fill a whole-number field
};
