#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class ClientDataSet;
class TDM;

// One input of a master-data edit dialog.
struct EditInput
{
    enum class Kind {
        Text,           // a line edit
        Choice,         // a drop-down list that only picks
        Radio,          // a group of radio buttons; its text is the checked caption
        Number,         // a whole-number box; its value is written, not its display text
        Check           // a check box, read by the form that owns the dialog
    };
    QString name;      // the component's name
    QString label;
    Kind kind = Kind::Text;
    QString field;     // the field it fills on 确认; empty: shown, never read
    QStringList items; // choices or radio captions; the first is preset
    bool required = false;
    bool unique = false;     // no two rows of the dataset may hold the same value
    QStringList buttonNames; // radio buttons with names of their own
    int initial = 0;         // a number box's preset value
};

// One entity of the master data: its list dialog, its dataset and its edit dialog.
struct MasterEntity
{
    QString action;      // the main window's action
    QString listClass;   // the list dialog's name
    QString caption;     // the list dialog's caption
    ClientDataSet *TDM::*dataSet = nullptr;
    QStringList columns; // the grid's fields; empty: all
    QString editClass;
    QString editCaption;
    QString groupTitle; // the caption over the inputs; empty: none
    QList<EditInput> inputs;
};

namespace masterentities {

// The ten master-data entities, in the order of the main window's menu.
const QList<MasterEntity> &all();

} // namespace masterentities
