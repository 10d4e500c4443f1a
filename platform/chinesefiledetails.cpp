/*
 * Reformats the display text of a file-system model through a default QLocale, which follows the
 * application's default locale: file sizes and modification times change, and every other role,
 * column or source passes through.
 */
#include "chinesefiledetails.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of Qt's file-system model.
constexpr int sizeColumn = 1;
constexpr int modifiedColumn = 3;

} // namespace

QVariant ChineseFileDetails::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // Folders keep the source model's own text in the size column.
    if (index.column() == sizeColumn && !files->isDir(source))
        return QLocale().formattedDataSize(files->size(source));
    if (index.column() == modifiedColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
}
