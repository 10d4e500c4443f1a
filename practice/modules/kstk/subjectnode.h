#pragma once
#include "localparam.h"

#include <QTreeWidgetItem>

// A node of the subject tree; it owns its subject's data, which goes with it.
class TSubjectNode : public QTreeWidgetItem
{
public:
    explicit TSubjectNode(const TLocalParam &param)
        : data(param)
    {
        setText(0, param.FQName);
    }

    TLocalParam data;
};
