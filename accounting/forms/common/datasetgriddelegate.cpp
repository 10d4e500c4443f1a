#include "datasetgriddelegate.h"

#include "amounttext.h"
#include "datasettablemodel.h"
#include "gbkwidthvalidator.h"

#include <QLineEdit>

DataSetGridDelegate::DataSetGridDelegate(QObject *parent, const QStringList &amountFields)
    : QStyledItemDelegate(parent), amountFields_(amountFields)
{
}

QWidget *DataSetGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    const auto *model = qobject_cast<const DataSetTableModel *>(index.model());
    const FieldDef *def = model ? model->fieldAt(index.column()) : nullptr;
    if (!line || !def)
        return editor;
    if (def->type == FieldType::Text && def->size > 0)
        line->setValidator(new GbkWidthValidator(def->size, line));
    else if (amountFields_.contains(def->name, Qt::CaseInsensitive))
        line->setValidator(amounttext::validator(line));
    return editor;
}
