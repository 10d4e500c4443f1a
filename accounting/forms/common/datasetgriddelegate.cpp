/*
 * Gives each cell of a grid over a DataSetTableModel a validator chosen from the column's field
 * definition, and turns committed number text back into a number. createEditor and setModelData
 * choose the rule the same way, from the field's currency flag or its name among amountFields
 * (case-insensitive). That way the text checked while typing is the text read on commit. Cells of
 * other models, or whose editor is not a line edit, keep the base delegate's behaviour.
 */
#include "datasetgriddelegate.h"

#include "amounttext.h"
#include "datasettablemodel.h"
#include "gbkwidthvalidator.h"

#include <QLineEdit>

namespace {

// Integer fields use the number rule with no decimals: "12.5" is refused, while "12.0" is taken
// because trailing zeros are dropped before the count.
amounttext::Rule ruleFor(const FieldDef &def, bool amount)
{
    if (amount)
        return amounttext::Rule::amount();
    amounttext::Rule rule = amounttext::Rule::number();
    if (def.type == FieldType::Integer)
        rule.decimals = 0;
    return rule;
}

} // namespace

DataSetGridDelegate::DataSetGridDelegate(QObject *parent, const QStringList &amountFields)
    : QStyledItemDelegate(parent), amountFields_(amountFields)
{
}

const FieldDef *DataSetGridDelegate::fieldOf(const QModelIndex &index) const
{
    const auto *model = qobject_cast<const DataSetTableModel *>(index.model());
    // fieldOf gives nullptr for an index of any other model, which makes both overrides fall back
    // to the base delegate.
    return model ? model->fieldAt(index.column()) : nullptr;
}

bool DataSetGridDelegate::isNumber(const FieldDef &def) const
{
    return def.type == FieldType::Integer || def.type == FieldType::Float || def.type == FieldType::Extended;
}

QWidget *DataSetGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    const FieldDef *def = fieldOf(index);
    if (!line || !def)
        return editor;
    // A text field of size 0 gets no width limit. Float and Extended fields that are not amounts
    // take up to four decimals.
    if (def->type == FieldType::Text && def->size > 0)
        line->setValidator(new GbkWidthValidator(def->size, line));
    else if (isNumber(*def))
        line->setValidator(
            amounttext::validator(line, ruleFor(*def, def->currency || amountFields_.contains(def->name, Qt::CaseInsensitive))));
    return editor;
}

// A number cell stores the number read, never the text: "3,500.00" is 3500.
// A refused text never reaches here (the shared input rules hold it in the
// editor); should one, the cell keeps what it had.
void DataSetGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const FieldDef *def = fieldOf(index);
    if (!line || !def || !isNumber(*def)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const bool amount = def->currency || amountFields_.contains(def->name, Qt::CaseInsensitive);
    const amounttext::Reading number = amounttext::read(line->text(), ruleFor(*def, amount));
    if (!number.ok)
        return;
    // An emptied number cell stores a null QVariant, not zero.
    model->setData(index, number.empty ? QVariant() : QVariant(number.value));
}
