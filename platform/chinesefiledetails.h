#pragma once
#include <QIdentityProxyModel>

// The file dialogs' list as a Chinese desktop shows it. Qt's file-system model
// writes sizes and modification times in the system's locale, which follows
// the learner's LANG and LC_* settings (and is fixed before main() runs);
// this view of it writes them in the program's own locale instead.
class ChineseFileDetails : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override;
};
